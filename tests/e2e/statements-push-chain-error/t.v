	=ax;
	=ax=bx+;
	=bx;
