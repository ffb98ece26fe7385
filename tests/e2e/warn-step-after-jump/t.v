	..word [bx++];
	.[si+];
	=.[bx+];
	..[+bx];
