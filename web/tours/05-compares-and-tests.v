\ Compares and tests
\ A compare or a test ends with a question mark.
	ax-bx?		\ cmp
	al&1?		\ test
	ax?		\ test ax,ax
	ax=bx-cx?	\ mov, then cmp
	ax=bx+cx?	\ mov, add, then test
