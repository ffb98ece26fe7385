\ Two 8-bit checksums over the same bytes: the CRC-8 with polynomial 07h,
\ one bit at a time with shifts, and a rotate-and-add sum.
bits 16;
org 100h;
 si=data;
 cx=length;
 &ah;                \ ah: the CRC
 &bl;                \ bl: the rotating sum
 {                   \ one byte per round
   al=[si+];
   bl<<1;            \ rol bl,1
   bl+al;
   ah^al;
   =cx;              \ the byte count is needed again for the bits
   cx=8;
   {                 \ one bit per round
     ah<1;           \ shl: the top bit goes to the carry
     <<{             \ carry set: divide by the polynomial
       ah^7;
     };
   }-.;
   cx=;
 }-.;
 dh=ah>>4;           \ the CRC's nibbles swapped, by a rotate
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
data db '123456789';
length equ $-data;
