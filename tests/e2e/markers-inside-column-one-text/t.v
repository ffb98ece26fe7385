bits 16
!	db 1
;
	ax=bx;
