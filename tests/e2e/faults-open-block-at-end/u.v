	ax-bx?
	=={
	cx+;
