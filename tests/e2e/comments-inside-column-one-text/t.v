bits 16 \ mode
org 100h;
	ax=bx;
