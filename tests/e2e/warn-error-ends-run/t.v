	ax=bx;
	ax**bx;
	cx=dx;
