" Vim indent file
" Language:	vask, an operator notation for x86 code
" Maintainer:	the vask developers
"
" A line's first byte decides what it is: a blank begins a code line, any
" other byte column-one text, a label, a raw line or a comment. So a code
" line keeps at least one blank of indentation and column-one lines stay in
" column one. A code line takes the indentation of the code line before it,
" one 'shiftwidth' more after a line that ends in { (=={, },{ ...), one less
" when it begins with a closing part: } .} or ..} (}; }.; },{ .}; ..},{).
" A new line after column-one text keeps its column one (the ftplugin's
" 'autoindent' does the same without this file).

if exists("b:did_indent")
  finish
endif
let b:did_indent = 1

setlocal indentexpr=GetVaskIndent(v:lnum)
setlocal indentkeys=0},=.},=..},!^F,o,O

let b:undo_indent = "setlocal indentexpr< indentkeys<"

if exists("*GetVaskIndent")
  finish
endif

" The text of a line without its comment and trailing blanks; a comment
" begins at a backslash outside quotes, and quotes pair within the line. A
" quote left open protects the rest of the line, which then ends in no {.
function! s:Statements(text) abort
  let open = ''
  let i = 0
  while i < len(a:text)
    let c = a:text[i]
    if open !=# ''
      let open = c ==# open ? '' : open
    elseif c ==# "'" || c ==# '"'
      let open = c
    elseif c ==# '\'
      break
    endif
    let i += 1
  endwhile
  if open !=# ''
    return a:text . ' '
  endif
  return substitute(strpart(a:text, 0, i), '\s\+$', '', '')
endfunction

" Whether a line begins with a closing part: } .} ..}
function! s:IsClosing(text) abort
  return a:text =~# '^\s*\.\{0,2}}'
endfunction

" Whether a line is a code line that holds a statement: its first byte is
" blank, or it begins with a closing part that was meant for one.
function! s:IsCode(text) abort
  return s:IsClosing(a:text) || (a:text =~# '^\s' && s:Statements(a:text) !~# '^\s*$')
endfunction

" The indentation of line lnum.
function! GetVaskIndent(lnum) abort
  let text = getline(a:lnum)
  if text =~# '^\S' && !s:IsClosing(text)
    return 0
  endif
  let before = prevnonblank(a:lnum - 1)
  if text =~# '^\s*$' && before > 0 && getline(before) =~# '^[^[:space:]]'
    return 0
  endif
  while before > 0 && !s:IsCode(getline(before))
    let before = prevnonblank(before - 1)
  endwhile
  if before == 0
    return max([indent(a:lnum), 1])
  endif
  let ind = indent(before)
  if s:Statements(getline(before)) =~# '{$'
    let ind += shiftwidth()
  endif
  if s:IsClosing(text)
    let ind -= shiftwidth()
  endif
  return max([ind, 1])
endfunction
