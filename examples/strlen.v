\ String length: a repeat-prefixed scan for the terminating zero byte.
bits 16;
org 100h;
 di=text;
 cx=0FFFFh;          \ scan as far as it takes
 &al;                \ the byte to look for: zero
 +;                  \ forwards
 <>*-?               \ repne scasb: stops past the zero
 ^cx;                \ cx now counts the bytes scanned, the zero with them
 cx-;
 ax=cx;              \ the length
 ....;
times 100h-($-$$) db 0;    \ the data starts at offset 0200h
text db 'Hello, world',0;
