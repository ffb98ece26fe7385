\ Running vask
\ vask prog.v writes PROG.ASM; vask -q -o prog.asm prog.v names the file itself.
\ The first error ends the run. A block still open at the end of the source
\ is an error at the line that opened it: take the last }; away to see it.
	ax-bx?
	=={
	  cx+;
	};
