\ Calls, returns and interrupts
	=.print;	\ call
	.=;		\ ret
	.=4;		\ ret 4
	!21h;		\ int 21h
	!.=;		\ iret
	><table;	\ xlat table
	....;		\ hlt
