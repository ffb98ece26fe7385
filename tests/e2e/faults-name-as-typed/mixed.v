	ax=bx;
