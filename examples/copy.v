\ Block copy: a repeat-prefixed word move for the bulk, then a byte loop
\ with auto-increment operands that copies the tail, upper-casing it.
bits 16;
org 100h;
target equ 0300h;
 si=source;
 di=target;
 +;
 cx=4;
 <>**=**;            \ rep movsw: the first eight bytes
 cx=5;
 {
   al=[si+];         \ load, then step si
   al&0DFh;          \ clear the lower-case bit
   [di+]=al;         \ store, then step di
 }-.;                \ loop: five times
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
source db 'abcdefghvwxyz';
