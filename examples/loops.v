\ Three loops on CX: one that runs while the bytes are equal to a blank
\ (loopz), one that runs until it finds an equals sign (loopnz), and counted
\ fills guarded by a zero test of CX, so that a count of 0 runs no round.
bits 16;
org 100h;
buffer equ 0300h;
 si=text;
 cx=length;
 {                   \ skip the leading blanks
   al=[si+];
   al-' '?
 }-==;               \ loopz
 bx=si-text;         \ past the first other byte
 bx-;                \ the number of blanks
 {                   \ find the equals sign
   al=[si+];
   al-'='?
 }-<>;               \ loopnz
 dx=si-text;         \ the offset of the byte after it
 di=buffer;
 +;
 al=0AAh;
 cx=[nothing];
 ?<>{                \ jcxz past the loop: a count of 0 fills nothing
   *=;
 }-.;
 al=55h;
 cx=[four];
 ?<>{
   *=;
 }-.;
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
text db '   key=42';
length equ $-text;
nothing dw 0;
four dw 4;
