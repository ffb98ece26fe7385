\ Welcome to the vask playground. Type the notation
\ on this side: its assembly appears on the other.
\ The cursor's line is marked on both sides; the
\ menu holds the examples and a tour of every form.
	ax=[si+]+cx;	\ statements begin with a blank
	ax-bx?
	=={
	  cx+;
	},{
	  cx-;
	};
