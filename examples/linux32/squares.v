\ A 32-bit Linux program of two files: writes the squares of 1 to 9,
\ through the routines of libwrite.v. Each file is translated and assembled
\ into an object of its own, and the linker joins them (see the Makefile):
\ the routines are "global" there and "extern" here.
bits 32;
global _start;
extern write_decimal, write_text, write_newline;
section .text;
_start:
 edi=1;              \ the number
 {
   eax=edi;
   =.write_decimal;
   ecx=squared;
   edx=squared_length;
   =.write_text;
   eax=edi;
   **edi;            \ mul edi: eax = edi * edi
   =.write_decimal;
   =.write_newline;
   edi+;
   edi-10?
 }<;                 \ again for 2 to 9
 eax=1;              \ exit(0)
 &ebx;
 !80h;
section .data;
squared db ' squared is ';
squared_length equ $-squared;
