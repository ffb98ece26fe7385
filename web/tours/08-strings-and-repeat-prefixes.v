\ Strings and repeat prefixes
\ A run of * is a string element: a byte, a word (**) or a doubleword (****).
	=*;		\ lodsb
	**=;		\ stosw
	*=*;		\ movsb
	*-?		\ scasb
	*-*?		\ cmpsb
	<>**=**;	\ rep movsw
	<>*-?		\ repne scasb
	==*-*?		\ repe cmpsb
	<>*es:[di]=*[si];	\ rep movs es:[di],[si]
