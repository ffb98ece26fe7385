\ Header comment
bits 16;            \ sixteen bits
	ax=bx;        \ copy  
	cx=dx
	+si;   \runs on
!	db 1 \ not a comment (raw line)
	al='\';  \ quoted backslash
\
