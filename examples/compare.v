\ Compares texts with a repeat-while-equal string compare and keeps the
\ outcome as bytes set from the flags: below, equal, above (unsigned).
bits 16;
org 100h;
results equ 0300h;
 bx=results;
 +;
 si=apple_pie;
 di=apple_tart;
 cx=9;
 =.compare;          \ differ at byte 6: 'p' is below 't'
 si=apple_pie;
 di=apple_pie;
 cx=9;
 =.compare;          \ the same text
 si=apple_tart;
 di=apple_pie;
 cx=9;
 =.compare;
 ....;

compare:             \ three result bytes at bx, then the bytes compared at bx+3
 ==*-*?              \ repe cmpsb
 al=<<;
 [bx]=al;
 al===;
 [bx+1]=al;
 al=>>;
 [bx+2]=al;
 dx=9;
 dx-cx;
 [bx+3]=dl;
 bx+4;
 .=;

times 100h-($-$$) db 0;    \ the data starts at offset 0200h
apple_pie db 'apple pie';
apple_tart db 'apple tart';
