\ Sorts words into classes by one compare with 100, read both unsigned and
\ signed: 1 for 0 to 99, 0 for a negative word, 2 for 100 itself, 3 above.
\ Two more bytes per word keep the conditions themselves, set from the same
\ flags: signed greater than 100, and unsigned above 100.
bits 16;
org 100h;
classes equ 0300h;
conditions equ 0310h;
 si=values;
 di=classes;
 bx=conditions;
 cx=count;
 {
   ax=[si];
   si++;
   ax-100?
   <<{               \ unsigned below: 0 to 99
     dl=1;
   },<{              \ signed less, but not unsigned below: negative
     dl=0;
   },=={
     dl=2;
   },{
     dl=3;
   };
   al=>;             \ setg al: the moves and jumps left the flags alone
   ah=>>;            \ seta ah, before an increment changes them
   [di+]=dl;
   [bx]=ax;
   bx++;
 }-.;
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
values dw -5, 7, 100, 300, -300, 99, 0, 32767, -32768;
count equ ($-values)/2;
