" A .v file is vask when one of its first lines looks like the notation: a
" backslash comment at the start of a line, or an indented statement such as
" ax=bx; <>**=**; =={ or }; that no other .v language (Verilog, V, Coq) has.
" Force it with a modeline (\ vim: ft=vask) or :set filetype=vask.
autocmd BufNewFile,BufRead *.v,*.V call s:DetectVask()

function! s:DetectVask() abort
  for line in getline(1, 20)
    if line =~# '^\\' || line =~# '^\s\+\%([[:alnum:]\[]\S*\)\=[-+=<>*@?.!{}][^/]*;\s*\%(\\.*\)\=$' && line !~# '\<\%(assign\|module\|wire\|reg\|fn\|Require\|Definition\)\>'
      set filetype=vask
      return
    endif
  endfor
endfunction
