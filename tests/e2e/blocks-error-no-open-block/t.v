start:
	\ nothing is open yet
	};
