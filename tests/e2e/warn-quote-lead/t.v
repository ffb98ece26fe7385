	'+;   \ decimal adjust
	ax=bx;
