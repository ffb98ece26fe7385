CODE SEGMENT;
start:	nop;
!	db 0
	mov ax,
!	db 1
DIRECTIVE \ comment
	,bx;
	;\ empty
END