" Checks the Vim files of editors/vim in a Vim started in batch mode with
" them on its runtime path. g:check names the check (syntax, compiler-gnu,
" compiler-default, and on a file opened as a user opens it: open-vask,
" open-verilog, typing); failures go to the file g:report, and Vim ends with
" status 1 when there were any.
let s:failures = []
" The messages read here (Last set from) in English.
silent! language messages C
let s:here = expand('<sfile>:p:h')

" Records a failure.
function! s:Fail(text) abort
  call add(s:failures, a:text)
endfunction

" The syntax item at every case of cases.tsv.
function! s:CheckSyntaxCases() abort
  let row = 0
  for line in readfile(s:here . '/cases.tsv', 'b')
    let row += 1
    if line ==# '' || line[0] ==# '#'
      continue
    endif
    let [source, scope, want, face] = split(line, "\t", 1)
    let lines = map(split(source, '↵', 1), {_, l -> substitute(l, '⇥', "\t", 'g')})
    let lnum = match(lines, '▸') + 1
    let col = stridx(lines[lnum - 1], '▸') + 1
    let lines[lnum - 1] = substitute(lines[lnum - 1], '▸', '', '')
    enew!
    call setline(1, lines)
    setfiletype vask
    syntax sync fromstart
    let got = synIDattr(synID(lnum, col, 1), 'name')
    if got ==# ''
      let got = 'none'
    endif
    if got !=# want
      call s:Fail(printf('cases.tsv:%d: %s column %d: expected %s, got %s', row, string(lines[lnum - 1]), col, want, got))
    endif
  endfor
endfunction

" A file opened as a user opens it (vim FILE.v, the installed runtime):
" vask with its options, a ? after a register or number is no part of it,
" and = re-indents the file as it stands (every example indents its blocks
" by two).
function! s:CheckOpenedVask() abort
  let file = expand('%')
  if &filetype !=# 'vask'
    call s:Fail(file . ': filetype ' . &filetype . ', expected vask')
    return
  endif
  if &commentstring !=# '\ %s' || &comments !=# ':\' || !&autoindent || &indentexpr !~# '^GetVaskIndent'
    call s:Fail(printf('%s: commentstring %s, comments %s, autoindent %d, indentexpr %s',
          \ file, &commentstring, &comments, &autoindent, &indentexpr))
  endif
  let tested = '\c\<\%(e\=\%([abcd]x\|si\|di\|bp\|sp\)\|[abcd][lh]\|[0-9][0-9a-f]*h\=\)?'
  for lnum in range(1, line('$'))
    let col = match(getline(lnum), tested)
    while col >= 0
      let name = synIDattr(synID(lnum, col + 1, 1), 'name')
      if name !~# '^vask\%(Register\|Number\)$'
        call s:Fail(printf('%s:%d: %s at column %d is %s', file, lnum, string(getline(lnum)), col + 1, name))
      endif
      let col = match(getline(lnum), tested, matchend(getline(lnum), tested, col))
    endwhile
  endfor
  let lines = getline(1, '$')
  setlocal shiftwidth=2
  normal! gg=G
  for lnum in range(1, line('$'))
    if getline(lnum) !=# lines[lnum - 1]
      call s:Fail(printf('%s:%d: = made %s of %s', file, lnum, string(getline(lnum)), string(lines[lnum - 1])))
    endif
  endfor
endfunction

" Lines typed into a vask file: a new line keeps column one after
" column-one text, keeps the indentation of a code line, goes one level in
" after a {, and a } or ..} typed first on its line goes one level out; a label
" after code is typed in column one with 0 CTRL-D.
function! s:CheckTyping() abort
  setlocal shiftwidth=2 expandtab
  execute "normal! Go {\rax=bx;\r=={\rcx=dx;\r..};\rdx?\r}.;\r0\<C-d>done:\rend;"
  let want = ['\ typed', 'org 100h;', ' {', '   ax=bx;', '   =={', '     cx=dx;', '   ..};',
        \ '   dx?', ' }.;', 'done:', 'end;']
  if getline(1, '$') !=# want
    call s:Fail('typed ' . string(getline(1, '$')) . ', expected ' . string(want))
  endif
endfunction

" What the ftplugin and the indent file set, b:undo_ftplugin and
" b:undo_indent take back when the Verilog buffer becomes vask and then
" another file type: no local option is left as a file of vask set it, and
" each of them has its global value again.
function! s:CheckUndo() abort
  set filetype=vask
  let set = s:SetByVask()
  if empty(set)
    call s:Fail('vask sets no option')
  endif
  set filetype=none
  let left = s:SetByVask() + filter(copy(set), {_, o -> eval('&l:' . o) !=# eval('&g:' . o)})
  if !empty(left)
    call s:Fail('not undone: ' . join(map(left, {_, o -> o . '=' . eval('&l:' . o)}), ', '))
  endif
endfunction

" The local options whose value a file of vask (ftplugin, indent) set last.
function! s:SetByVask() abort
  let names = map(split(execute('setlocal all'), '\s\+'), {_, o -> substitute(o, '^\%(--\)\=\(.\{-}\)\%(=.*\)\=$', '\1', '')})
  call map(names, {_, o -> exists('+' . o) || o !~# '^no' ? o : o[2:]})
  return filter(names, {_, o -> exists('+' . o) && execute('verbose setlocal ' . o . '?') =~# 'Last set from \f*[/\\]vask\.vim'})
endfunction

" The one quickfix entry expected, no other line of the console taken for
" one: the file (which exists), the line, the error number and the type (''
" for an error, 'w' for a warning).
function! s:CheckQuickfix(file, lnum, nr, type) abort
  let entries = getqflist()
  let seen = string(map(copy(entries), {_, e -> [bufname(e.bufnr), e.lnum, e.nr, e.type, e.valid, e.text]}))
  if len(entries) != 1 || !entries[0].valid
    call s:Fail('expected one quickfix entry, got ' . seen)
  elseif entries[0].bufnr == 0 || fnamemodify(bufname(entries[0].bufnr), ':p') !=# fnamemodify(a:file, ':p')
        \ || !filereadable(bufname(entries[0].bufnr))
        \ || entries[0].lnum != a:lnum || entries[0].nr != a:nr || entries[0].type !=# a:type
    call s:Fail(printf('expected %s line %d number %d type %s, got %s', a:file, a:lnum, a:nr, string(a:type), seen))
  endif
endfunction

" :compiler vask and :make, run by vask -W -X gnu, on a source with an error
" on line 3 and on one with a warning on line 2.
function! s:CheckCompilerGnu() abort
  edit! prog.v
  compiler vask
  silent make!
  call s:CheckQuickfix('prog.v', 3, 2, '')
  edit! warn.v
  compiler vask
  silent make!
  call s:CheckQuickfix('warn.v', 2, -1, 'w')
endfunction

" The default form, read with :cgetexpr from a terminal's record of a run
" (:cgetexpr takes the global errorformat, which :compiler! sets). Its
" file is the upper-cased name of the input: line, so the sources are named
" so here.
function! s:CheckCompilerDefault() abort
  edit! PROG.V
  compiler! vask
  cgetexpr readfile('default.out')
  call s:CheckQuickfix('PROG.V', 3, 2, '')
  cgetexpr readfile('warn-default.out')
  call s:CheckQuickfix('WARN.V', 2, -1, 'w')
  " The -X vc warning, also read by the global errorformat.
  cgetexpr systemlist('vask -W -X vc WARN.V')
  call s:CheckQuickfix('WARN.V', 2, -1, 'w')
  " The warning that ends a run under -Werror is an error, in each form.
  for form in ['', '-X gnu ', '-X vc ']
    cgetexpr systemlist('vask -Werror ' . form . 'WARN.V 2>&1')
    call s:CheckQuickfix('WARN.V', 2, -1, 'e')
  endfor
endfunction

try
  if g:check ==# 'syntax'
    call s:CheckSyntaxCases()
  elseif g:check ==# 'open-vask'
    call s:CheckOpenedVask()
  elseif g:check ==# 'typing'
    call s:CheckTyping()
  elseif g:check ==# 'open-verilog'
    if &filetype !=# 'verilog'
      call s:Fail(expand('%') . ': filetype ' . &filetype . ', expected verilog')
    endif
    call s:CheckUndo()
  elseif g:check ==# 'compiler-gnu'
    call s:CheckCompilerGnu()
  else
    call s:CheckCompilerDefault()
  endif
catch
  call s:Fail('error: ' . v:exception . ' at ' . v:throwpoint)
endtry
call writefile(s:failures, g:report)
if empty(s:failures)
  qall!
endif
cquit!
