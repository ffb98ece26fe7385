" Checks the Vim files of editors/vim in a Vim started in batch mode with
" them on its runtime path. g:check names the check (syntax, compiler-gnu,
" compiler-default); failures go to the file g:report, and Vim ends with
" status 1 when there were any.
let s:failures = []
let s:here = expand('<sfile>:p:h')
let s:root = fnamemodify(s:here, ':h:h')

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

" Every example is detected as vask, a Verilog file is not; the comment settings.
function! s:CheckDetectionAndComments() abort
  for file in glob(s:root . '/examples/*.v', 0, 1)
    execute 'edit! ' . fnameescape(file)
    if &filetype !=# 'vask'
      call s:Fail(file . ': filetype ' . &filetype . ', expected vask')
    endif
  endfor
  if &commentstring !=# '\ %s' || &comments !=# ':\'
    call s:Fail('ftplugin: commentstring ' . &commentstring . ', comments ' . &comments)
  endif
  let verilog = tempname() . '.v'
  call writefile(['module top(input a, output b);', '  assign b = a;', 'endmodule'], verilog)
  execute 'edit! ' . fnameescape(verilog)
  if &filetype ==# 'vask'
    call s:Fail('a Verilog .v file was taken for vask')
  endif
endfunction

" The one quickfix entry expected: the file, the line, the error number and
" the type ('' for an error, 'w' for a warning).
function! s:CheckQuickfix(file, lnum, nr, type) abort
  let valid = filter(getqflist(), 'v:val.valid')
  let seen = string(map(copy(valid), {_, e -> [bufname(e.bufnr), e.lnum, e.nr, e.type, e.text]}))
  if len(valid) != 1
    call s:Fail('expected one quickfix entry, got ' . seen)
  elseif fnamemodify(bufname(valid[0].bufnr), ':p') !=? fnamemodify(a:file, ':p') || valid[0].lnum != a:lnum
        \ || valid[0].nr != a:nr || valid[0].type !=# a:type
    call s:Fail(printf('expected %s line %d number %d type %s, got %s', a:file, a:lnum, a:nr, string(a:type), seen))
  elseif a:file =~# '^[a-z]' && !filereadable(bufname(valid[0].bufnr))
    call s:Fail('the quickfix entry names a file that does not exist: ' . seen)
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
" (:cgetexpr takes the global errorformat, which :compiler! sets).
function! s:CheckCompilerDefault() abort
  edit! prog.v
  compiler! vask
  cgetexpr readfile('default.out')
  call s:CheckQuickfix('PROG.V', 3, 2, '')
  cgetexpr readfile('warn-default.out')
  call s:CheckQuickfix('WARN.V', 2, -1, 'w')
  " The -X vc warning, also read by the global errorformat.
  cgetexpr systemlist('vask -W -X vc warn.v')
  call s:CheckQuickfix('warn.v', 2, -1, 'w')
endfunction

try
  if g:check ==# 'syntax'
    call s:CheckSyntaxCases()
    call s:CheckDetectionAndComments()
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
