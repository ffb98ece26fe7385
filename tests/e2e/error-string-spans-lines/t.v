DATA;
	x=
	'abc
