\ A program of two files: this main program writes a table of the squares
\ of 1 to 9, and calls the routines of libprint.v, which it takes in with
\ %include at its end. Both files use blocks, so both have a ?Top0001 of
\ their own unless each is translated with a label prefix of its own, as
\ the Makefile and the CMake project beside this file do:
\   vask --label-prefix table -o table.asm table.v
\   vask --label-prefix libprint -o libprint.asm libprint.v
\   nasm -f bin -o table.com table.asm
bits 16;
org 100h;
 cx=1;
 {
   ax=cx;
   =.print_decimal;
   dx=squared;
   =.print_text;
   **cx;             \ mul cx: ax = cx * cx (dx = 0)
   =.print_decimal;
   =.print_newline;
   cx+;
   cx-10?
 }<;                 \ again for 2 to 9
 .=;                 \ ret: to offset 0, and so to int 20h

squared db ' squared is $';
%include "libprint.asm";
