\ A library of routines for writing through DOS, translated on its own and
\ taken into a program with %include (see table.v). Its labels must not
\ clash with the program's: the builds translate each file with a label
\ prefix of its own (vask --label-prefix libprint gives ?libprintTop0001).
\ Each routine keeps every register but the flags.

\ Writes the unsigned word in ax as decimal digits.
print_decimal:
 =ax=bx=cx=dx;       \ push ax, push bx, push cx, push dx
 bx=10;
 &cx;                \ cx counts the digits
 {
   &dx;
   //bx;             \ div bx: dx gets the last digit
   dl+'0';
   =dx;
   cx+;
   ax?
 }<>;                \ again while something is left
 ah=2;               \ DOS: write the character in dl
 {
   dx=;              \ pop dx: the digits come back first to last
   !21h;
 }-.;
 ax=bx=cx=dx=;       \ pop dx, pop cx, pop bx, pop ax
 .=;

\ Writes the text at dx up to its "$".
print_text:
 =ax;
 ah=9;               \ DOS: write the text at ds:dx up to its "$"
 !21h;
 ax=;
 .=;

\ Ends the line: CR and LF.
print_newline:
 =dx;
 dx=newline;
 =.print_text;
 dx=;
 .=;

newline db 13,10,'$';
