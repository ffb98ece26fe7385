\ Bubble sort of a byte array that ends in a zero byte, smallest first.
\ The inner loop compares neighbours; at the end of the array a pass
\ without a swap leaves both loops at once, any other pass starts over.
bits 16;
org 100h;
 {                   \ one pass per round
   si=array;
   &dx;              \ dx counts the swaps of this pass
   {                 \ one pair per round
     al=[si+1];
     al?
     =={             \ the end of the array
       dx?
       ==2;          \ nothing swapped: sorted, leave the outer loop
       .1;           \ else leave this loop for the next pass
     };
     al-[si]?
     <<{             \ the pair is out of order (unsigned): swap it
       ah=[si];
       [si]=al;
       [si+1]=ah;
       dx+;
     si+;
   }.;
   bx+;              \ bx counts the passes
 }.;
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
array db 200,17,99,3,250,17,42,1,0;
