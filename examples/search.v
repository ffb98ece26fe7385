\ Finds a byte in a table of rows of four; a row that starts with a negative
\ byte ends the table. Both exits are long conditional jumps (a conditional
\ jump over a near jmp), whose skip labels take their numbers from the same
\ counter as the blocks around them.
bits 16;
org 100h;
results equ 0300h;
 dl=42;
 =.find;
 [results]=ax;
 dl=99;              \ not in the table
 =.find;
 [results+2]=ax;
 ....;

find:                \ ax: the offset in the table of the first byte dl, or 0FFFFh
 bx=table;
 {                   \ one row per round
   si=bx;
   cx=4;
   {                 \ one byte per round
     al=[si];
     al-dl?
     .==found;       \ the byte
     al?
     .<1;            \ a negative byte: the end of the table, leave both loops
     si+;
   }-.;
   bx+4;
 }.;
 ax=0FFFFh;
 .=;
found:
 ax=si-table;
 .=;

times 100h-($-$$) db 0;    \ the data starts at offset 0200h
table db 1,2,3,4, 5,6,7,8, 9,42,11,42, 13,14,15,16, 0FFh,99,0,0;
