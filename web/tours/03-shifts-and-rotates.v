\ Shifts and rotates
	ax<cl;		\ shl
	ax>1;		\ shr
	ax+->cl;	\ sar keeps the sign
	ax<<cl;		\ rol
	ax>>4;		\ ror
	ax<<<1;		\ rcl, through the carry
	ax>>>cl;	\ rcr
	ax=bx<2+cx;	\ mov, shl, add
	dx,ax<cl;	\ shld: dx and ax as one value
	dx,ax>cl;	\ shrd
