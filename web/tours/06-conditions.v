\ Conditions
\ dest= and one condition operator set a byte on that condition.
	al===;		\ setz: equal
	al=<>;		\ setnz: not equal
	al=<;		\ setl: less, signed
	al=>;		\ setg: greater, signed
	al=<<;		\ setb: below, unsigned
	al=>>=;		\ setae: above or equal, unsigned
	al=--;		\ sets: negative
	al=+-;		\ seto: overflow
