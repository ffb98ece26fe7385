\ Source lines
\ Statements stand on lines that begin with a blank (here a tab).
\ Text in the first column goes to the assembler unchanged:
\ a label up to its colon, any other text up to a semicolon.
data segment;
msg db 'Hi$';
start:	ax=bx;		\ a label, then a statement on the same line
!	db 0  ; a line that begins with ! is copied as it stands
	cx=1; dx=cx	\ two statements; the second runs on
	  +ax;
	ax-bx? <>start;	\ a compare ends at its ?
