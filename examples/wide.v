\ 386 forms in real mode: a double-width value in dx:ax shifted as one,
\ sign and zero extension, a three-operand multiply, exchange, address
\ loads and a far pointer load.
bits 16;
cpu 386;
org 100h;
 dx=1234h;
 ax=5678h;
 dx,ax<8;            \ shld: dx takes the top of ax
 ax<8;               \ dx:ax is now 34567800h
 [0300h]=ax;
 [0302h]=dx;
 dx,ax>4;            \ shrd: ax takes the bottom of dx
 dx>4;               \ dx:ax is now 03456780h
 [0304h]=ax;
 [0306h]=dx;
 cl=0F0h;
 ebx=+-cl;           \ movsx
 esi=+cl;            \ movzx
 cx=7;
 bp=cx*300-1;        \ imul bp,cx,300, then 1 less
 es,di=[far_pointer];
 al=11h;
 ah=22h;
 al==ah;             \ xchg
 [0308h]=ax;
 ecx=0FFFFFFFBh;
 eax=ecx;
 ****;               \ cdq: edx gets the sign of eax
 ecx===[eax+eax*2+1]; \ lea
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
far_pointer dw 1234h, 0ABCDh;
