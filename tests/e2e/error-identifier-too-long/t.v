	nop;
	aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;
