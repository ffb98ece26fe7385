" Vim compiler file
" Compiler:	vask, an operator notation for x86 code
" Maintainer:	the vask developers
"
" :compiler vask then :make translates the current file with vask -W -X gnu,
" whose errors name the file and the line: prog.v:12: error 02: syntax error.
" The default form (error 02: syntax error at or near line 12) is read too;
" its file is the one vask names on its input: line. The warnings of -W, in
" each form, become quickfix entries of type w.

if exists("current_compiler")
  finish
endif
let current_compiler = "vask"

if exists(":CompilerSet") != 2
  command -nargs=* CompilerSet setlocal <args>
endif
let s:cpo_save = &cpo
set cpo&vim

" -W is on: warnings change neither the assembly nor the exit status, so
" seeing them costs nothing (a makeprg without it is for those who want none).
CompilerSet makeprg=vask\ -W\ -X\ gnu\ %:S
" -X gnu with a line, -X gnu without one, -X vc, each with its warning and
" the warning that ends a run under -Werror ("error: ... [-Werror]"); then
" the default form and its two warnings, their file from the input: line
" (%-P: the line names the file without being an entry itself); every other
" line of the console is dropped.
CompilerSet errorformat=%f:%l:\ error\ %n:\ %m,
      \%f:%l:\ %tarning:\ %m,
      \%f:%l:\ %trror:\ %m,
      \%f:\ error\ %n:\ %m,
      \%f(%l)\ :\ error\ %n:\ %m,
      \%f(%l)\ :\ %tarning:\ %m,
      \%f(%l)\ :\ %trror:\ %m,
      \%-Pinput:\ \ %f,
      \error\ %n:\ %m\ at\ or\ near\ line\ %l,
      \%tarning:\ %m\ at\ line\ %l,
      \%trror:\ %m\ at\ line\ %l\ [-Werror],
      \%-G%.%#

let &cpo = s:cpo_save
unlet s:cpo_save
