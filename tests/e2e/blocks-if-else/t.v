	ax-bx?
	=={
	cx+;
	},<{
	dx+;
	},{
	si+;
	};
