	ax=bx;\ c
	cx=dx; \ d
	si=di;
	bp = sp ;	\e
	{
		di=[bx];
	};
	nop
	;
	ax=
		bx;
	cx=
	dx;
	si= \ e
	di;
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
	si=di;