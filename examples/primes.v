\ The primes below 50 written in decimal through DOS. Each candidate is
\ divided by 2, 3, and so on until a divisor leaves no remainder; when that
\ first divisor is the candidate itself, the candidate is prime. print
\ writes ax in decimal and a blank; the program ends with int 20h.
bits 16;
org 100h;
 bx=2;               \ the candidate
 {
   cx=2;             \ the divisor
   {
     ax=bx;
     &dx;
     //cx;           \ div cx: dx gets the remainder
     dx?
     ==;             \ no remainder: cx divides bx
     cx+;
   }.;
   cx-bx?
   =={               \ the first divisor is bx itself: a prime
     ax=bx;
     =.print;
   };
   bx+;
   bx-50?
 }<;
 ah=9;               \ DOS: write the text at ds:dx up to its "$"
 dx=line_end;
 !21h;
 !20h;               \ DOS: end the program
print:
 =ax=bx=cx=dx;       \ push chain: save what print uses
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
 dl=' ';
 !21h;
 ax=bx=cx=dx=;       \ pop chain: pop dx, pop cx, pop bx, pop ax
 .=;
line_end db 13,10,'$';
