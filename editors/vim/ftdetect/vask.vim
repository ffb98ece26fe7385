" A .v file is vask when one of its first 20 lines looks like the notation:
" a backslash comment at the start of a line, or an indented statement
" without blanks that ends in ; { or ? (ax=bx; =={ }; ax-bx?), which
" Verilog, V and Coq do not write. Force it with a modeline (\ vim: set ft=vask:)
" or :set filetype=vask.
autocmd BufNewFile,BufRead *.v,*.V call s:DetectVask()

" Sets the filetype to vask when the first lines look like the notation.
function! s:DetectVask() abort
  let lines = getline(1, 20)
  if match(lines, '^\s*\%(module\|`timescale\|`include\|Require\|Definition\|Theorem\|fn\)\>') >= 0
    return
  endif
  for line in lines
    if line =~# '^\\\%(\s\|$\)' || line =~# '^\s\+[^[:space:]\\/]*[-+*=<>@?.!{}][^[:space:]\\/]*[;{?]\s*\%(\\.*\)\=$'
      set filetype=vask
      return
    endif
  endfor
endfunction
