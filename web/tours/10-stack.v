\ Stack
	=ax;		\ push
	=ax=bx=cx;	\ push ax, bx, cx
	ax=bx=cx=;	\ pop cx, bx, ax: undoes the pushes
	=??; ??=;	\ push and pop the flags
