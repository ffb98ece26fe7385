\ A triangle of stars written through DOS, one row longer each time: the
\ outer loop counts the rows in bx, the inner one writes bx stars with the
\ counted loop on cx. A .COM program may end with a plain return: the first
\ word on its stack is 0, and at offset 0 DOS has put an int 20h.
bits 16;
org 100h;
 ah=2;               \ DOS: write the character in dl (ah stays 2)
 bx=1;
 {
   cx=bx;            \ bx is never 0 here, so the counted loop is safe
   dl='*';
   {
     !21h;
   }-.;              \ loop: bx stars
   dl=13;
   !21h;
   dl=10;
   !21h;
   bx+;
   bx-6?
 }<;                 \ again for rows 2 to 5
 .=;                 \ ret: to offset 0, and so to int 20h
