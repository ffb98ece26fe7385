" Vim syntax file
" Language:	vask, an operator notation for x86 code (ax=bx+cx; <>**=**; =={ ... };)
" Maintainer:	the vask developers
"
" A line that begins with ! is raw; text in the first column is assembler
" text up to its ; (a name and : is a label); a line that begins with a
" blank holds statements, which end at ;, { or a ? after an operand; a
" backslash outside quotes starts a comment.

if exists("b:current_syntax")
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

syn case match
syn sync minlines=100

" The 20 condition operators, longest first.
let s:cond = '\%(>>=\|=>>\|<<=\|=<<\|>=\|=>\|<=\|=<\|+-\|-+\|--\|++\|<>\|<<\|>>\|<\|>\|==\|&&\|||\)'
" Where a statement begins: after the blanks that begin a code line, after a
" label, after ; or {, after a ? that ends a compare or test.
let s:start = '\%(^\s\+\|^[[:alnum:]$_]*:\s*\|[;{]\s*\|[[:alnum:]\])''"*-]\s*?\s*\)\@<='
" A jump target: a label, or a single digit that counts constructs.
let s:target = '\%([[:alnum:]][[:alnum:]_$:]*\)'

" Tokens of statements.
syn match vaskOperator "[-+*/=<>&|^!.~%@?,:]"
syn match vaskIdentifier "\<[[:alnum:]][[:alnum:]_$:]*" contains=vaskRegister,vaskNumber transparent
syn match vaskRegister "\c\<\%(e\=\%([abcd]x\|si\|di\|bp\|sp\)\|[abcd][lh]\|[cdefgs]s\)\>" contained
syn match vaskRegister "\c\<\%(e\=\%([abcd]x\|si\|di\|bp\|sp\)\|[abcd][lh]\|[cdefgs]s\)\>"
syn match vaskNumber "\<\%([0-9][0-9A-Fa-f]*[hH]\|0[xX][0-9A-Fa-f]\+\|[01]\+[bByY]\|0[bB][01]\+\|[0-7]\+[oOqQ]\|[0-9]\+[dD]\=\)\>"
syn match vaskTerminator ";"
syn match vaskIncrement "\[\@<=[+-]\+\ze[[:alnum:]]"
syn match vaskIncrement "[+-]\+\ze\]"
syn region vaskString start=+'+ end=+'\|$+ oneline
syn region vaskString start=+"+ end=+"\|$+ oneline

" Statements that begin in a way of their own.
exe 'syn match vaskRepeat "' . s:start . '\%(<>\|==\)\ze\s*[*@]"'
exe 'syn match vaskOperator "' . s:start . '?\+"'
syn match vaskOperator "=?\+"
exe 'syn match vaskCall "' . s:start . '\%(=\.\|!\=\.=\|!\ze\s*[[:alnum:](\[]\)"'
exe 'syn match vaskJump "' . s:start . '\%(\.\{1,2}\|-\.\|-==\|-<>\|?==\|\.\=' . s:cond . '\)\ze\s*\%(' . s:target . '\)\=\s*;" nextgroup=vaskBlockCount,vaskJumpTarget skipwhite'
exe 'syn match vaskJumpTarget "' . s:target . '\ze\s*;" contained'
syn match vaskBlockCount "[0-9]\ze\s*;" contained
exe 'syn match vaskBlock "' . s:start . '\%(\.\=' . s:cond . '\|?<>\)\s*{"'
syn match vaskBlock "{"
exe 'syn match vaskBlock "\.\{0,2}}\%(\.\|-\.\|-==\|-<>\|?==\|' . s:cond . '\)\=\%(\s*,\s*\.\{0,2}\%(' . s:cond . '\|?<>\)\=\s*{\)\="'

" A quote that begins a statement is an operator ('+ daa, "* aam); the line
" counts it as an open quote, so a backslash after it is no comment until
" the same quote comes again.
exe 'syn region vaskQuoteOpen matchgroup=vaskAdjust start=+' . s:start . '\z([''"]\)\ze\s*[-+*/]+ end=+\ze\z1\|$+ contains=vaskBadBackslash,vaskOperator,vaskIdentifier,vaskRegister,vaskNumber,vaskTerminator,vaskBlock,vaskJump,vaskCall oneline'
syn match vaskBadBackslash "\\" contained

syn match vaskComment "\\.*$" contains=@Spell

" What the first byte of a line decides.
syn region vaskColumnOne start="^\%([^[:space:]\\!]\)\@=" matchgroup=vaskTerminator end=";" contains=vaskRaw,vaskComment,vaskColumnOneString,vaskDirective,vaskNumber
syn region vaskColumnOneString start=+'+ end=+'\|\ze;\|$+ contained oneline
syn region vaskColumnOneString start=+"+ end=+"\|\ze;\|$+ contained oneline
syn match vaskDirective "\c\%(^\|[^[:alnum:]_.$]\)\@<=\%(bits\|org\|db\|dw\|dd\|dq\|dt\|times\|equ\|segment\|ends\|assume\|proc\|endp\|end\|section\|global\|extern\|align\|resb\|resw\|resd\|cpu\|include\|public\|group\)\>" contained
syn match vaskDirective "\c\%(^\|[^[:alnum:]_.$]\)\@<=\.\%(model\|code\|data\|stack\|const\|startup\|exit\|[1-6]86p\=\|8086\)\>" contained
syn match vaskLabel "^[[:alnum:]$_]*\ze:"
syn match vaskRaw "^!.*$" contains=vaskRawMark
syn match vaskRawMark "^!" contained

hi def link vaskComment		Comment
hi def link vaskString		String
hi def link vaskColumnOneString	String
hi def link vaskRaw		Special
hi def link vaskRawMark		SpecialChar
hi def link vaskColumnOne	PreProc
hi def link vaskDirective	Macro
hi def link vaskLabel		Label
hi def link vaskJumpTarget	Label
hi def link vaskRegister	Identifier
hi def link vaskNumber		Number
hi def link vaskBlockCount	Number
hi def link vaskOperator	Operator
hi def link vaskRepeat		Operator
hi def link vaskIncrement	Operator
hi def link vaskAdjust		Operator
hi def link vaskTerminator	Delimiter
hi def link vaskBlock		Conditional
hi def link vaskJump		Keyword
hi def link vaskCall		Keyword
hi def link vaskBadBackslash	Error

let b:current_syntax = "vask"
let &cpo = s:cpo_save
unlet s:cpo_save
