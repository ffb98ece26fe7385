	mov ax,bx
	nop;
	ax=bx
	+cx;
	ax=bx
	cx=dx;
