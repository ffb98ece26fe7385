start:
	al='a