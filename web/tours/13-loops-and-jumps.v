\ Loops and jumps
	cx=bx;
	{		\ a loop
	  ax-dx?
	  ==;		\ leaves the loop when equal
	  ax+;
	}-.;		\ loop: back to the top until cx is zero
	{
	  al=[si+];
	  al?
	}<>;		\ back to the top while not zero
again:	ax-bx?
	<>again;	\ jnz to a label
	.==far_away;	\ a conditional jump that reaches far
far_away:
