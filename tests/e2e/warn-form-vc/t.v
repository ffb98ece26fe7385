bits 16
org 100h;
	ax**bx;
