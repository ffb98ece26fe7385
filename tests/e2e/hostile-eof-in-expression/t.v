start:
	ax=(bx+
	  cx