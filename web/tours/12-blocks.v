\ Blocks
\ A condition operator before { enters the block only when it holds.
	ax-bx?
	=={
	  cx+;
	},<{		\ else, if less
	  dx+;
	},{		\ else
	  si+;
	};
	?<>{		\ only when cx is not zero
	  <>*=*;
	};
