\ Multiply and divide
\ An operator first acts on the accumulator.
	*bx;		\ imul
	**bx;		\ mul
	/bx;		\ idiv
	//bx;		\ div
	ax*bx;		\ the two-operand imul
	eax=ebx*12+ecx;	\ the three-operand imul, then add
	*; **; ****;	\ cbw, cwd, cdq
	'+; '-;		\ daa, das
	"+; "-;		\ aaa, aas
