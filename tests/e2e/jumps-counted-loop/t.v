	cx=bx;
	{
	ax-dx?
	==;
	ax+;
	}-.;
