\ Traps
\ A negative constant needs parentheses: ax=-1; is written through as is.
	ax=(-1);
	ax=-1;
\ A directive in column one ends at its ; and runs on into the next line without it.
bits 16
org 100h;
\ An else-if part tests the flags of the compare before the whole chain.
	ax-bx?
	=={
	  cx+;
	},<{
	  dx+;
	};
