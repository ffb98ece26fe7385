start:
	ax=