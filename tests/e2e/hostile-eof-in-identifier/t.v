start:
	ax