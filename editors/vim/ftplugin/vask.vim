" Vim filetype plugin file
" Language:	vask, an operator notation for x86 code
" Maintainer:	the vask developers

if exists("b:did_ftplugin")
  finish
endif
let b:did_ftplugin = 1

" A backslash starts a comment that runs to the end of the line.
setlocal commentstring=\\\ %s
setlocal comments=:\\
setlocal formatoptions-=t formatoptions+=croql
" Blocks are written with { and }; % jumps between them.
setlocal matchpairs=(:),{:},[:]
" A line's first byte tells code from column-one text: a new line keeps the
" indentation of the line before (indent/vask.vim adds the blocks).
setlocal autoindent
" Names are letters, digits and _; a ? ends a test (al?), so it is no part of
" a word, whatever another file type opened first left here (Verilog's syntax
" adds ? to 'iskeyword', and Vim takes *.v for Verilog before vask).
setlocal iskeyword=@,48-57,_,192-255

let b:undo_ftplugin = "setlocal commentstring< comments< formatoptions< matchpairs< autoindent< iskeyword<"
