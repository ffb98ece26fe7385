\ Auto-increment
\ A + or - inside a bracket steps the register before or after.
	ax=[si+];	\ mov, then inc si
	ax=[+si];	\ inc si, then mov
	al=es:[-di];	\ dec di, then mov
	ax=[si+]+cx;	\ inc si after the whole statement
	[bx+]=ax;
