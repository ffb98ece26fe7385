	nop;
	$x;
