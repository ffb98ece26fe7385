\ Moves and arithmetic
\ A destination, then operator and source pairs, left to right.
	ax=bx;		\ mov
	ax=bx+cx-dx;	\ mov, add, sub
	ax++cx;		\ adc
	ax--cx;		\ sbb
	al&0Fh;		\ and
	al|80h;		\ or
	al^bl;		\ xor
	ax+; ax-;	\ inc, dec
	ax=+bl;		\ movzx
	ax=+-bl;	\ movsx
	ax==bx;		\ xchg
	ax===[bx+si];	\ lea
	es,di=[bx];	\ les
	-ax; ^ax;	\ neg, not
	ax=bx=cx+dx;	\ a chain: computes into bx, then copies into ax
