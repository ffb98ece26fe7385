\ Plain instructions
\ A statement of no known form is written as an instruction of its tokens.
	mov ax,bx;
	nop;
	rep movsb;
	mov al,[si+];	\ the auto-increment works here too
