	x=tbl[bx
	];
