start:
	ax=tbl[bx