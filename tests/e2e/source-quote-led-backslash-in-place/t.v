	"-; \ c
	ax=bx;
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
\ padding that keeps lines in place
