start:
	ax=[bx