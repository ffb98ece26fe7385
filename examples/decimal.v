\ An unsigned word as decimal text: divide by ten until nothing is left,
\ pushing each digit, then pop the digits back in the order they are read.
\ The registers the conversion uses are saved by a push chain and restored
\ by the pop chain that undoes it.
bits 16;
org 100h;
text equ 0300h;
 bx=1111h;
 si=2222h;
 bp=3333h;
 =bx=si=bp;          \ push bx, push si, push bp
 ax=54321;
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
 di=text;
 +;
 {
   ax=;              \ pop ax: the digits come back first to last
   *=;               \ stosb
 }-.;
 &al;
 *=;                 \ the text ends in a zero byte
 bx=si=bp=;          \ pop bp, pop si, pop bx
 ....;
