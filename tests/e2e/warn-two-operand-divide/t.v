	ax**bx;
	ax/bx;
	ax=cx//[si];
	ax*bx;
	**bx;
	/bx;
	//bx;
