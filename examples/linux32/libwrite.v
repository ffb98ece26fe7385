\ A library of routines for writing to standard output through the Linux
\ kernel (write, int 80h with eax 4), assembled into an object of its own
\ and linked with the programs that call them (see squares.v). Each routine
\ keeps every register but the flags.
bits 32;
global write_decimal, write_text, write_newline;
section .text;

\ Writes the unsigned doubleword in eax as decimal digits.
write_decimal:
 =eax=ebx=ecx=edx=esi;
 esi=digits_end;     \ the digits are made from the last, backwards
 ebx=10;
 {
   &edx;
   //ebx;            \ div ebx: edx gets the last digit
   dl+'0';
   esi-;
   [esi]=dl;
   eax?
 }<>;                \ again while something is left
 ecx=esi;            \ write(1, esi, digits_end - esi)
 edx=digits_end;
 edx-esi;
 =.write_text;
 eax=ebx=ecx=edx=esi=;
 .=;

\ Writes edx bytes from ecx.
write_text:
 =eax=ebx;
 eax=4;              \ write(1, ecx, edx)
 ebx=1;
 !80h;
 eax=ebx=;
 .=;

\ Ends the line.
write_newline:
 =ecx=edx;
 ecx=newline;
 edx=1;
 =.write_text;
 ecx=edx=;
 .=;

section .data;
newline db 10;
digits times 10 db 0;
digits_end equ digits+10;
