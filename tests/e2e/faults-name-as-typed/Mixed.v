	nop;
