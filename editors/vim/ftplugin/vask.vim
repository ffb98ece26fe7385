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

let b:undo_ftplugin = "setlocal commentstring< comments< formatoptions< matchpairs<"
