\ a comment line
bits 16;
start: ax=bx;  cx=dx;
!	db 1
	si=di
data db 0;
	+cx;
	;
	{
	  ax-bx?
	}<>;
