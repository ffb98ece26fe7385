start:	ax=bx;  \ a comment
!	db 0
data db 1;
	cx=[si+];
	=={
	  <>start;
	  {
	    .1; <1;
	  }-.;
	},{
	  =.print;
	};
print:	!21h; .=;
