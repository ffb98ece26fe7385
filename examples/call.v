\ Subroutines: upcase turns a zero-terminated text at si into capitals in
\ place, saving what it uses with a push chain; the caller keeps its own
\ registers around the call the same way. twice takes its argument on the
\ stack and removes it as it returns.
bits 16;
org 100h;
 bx=1234h;           \ values that must survive the calls
 cx=5678h;
 si=first;
 =si=cx;             \ push si, push cx
 =.upcase;
 si=cx=;             \ pop cx, pop si
 si=second;
 =.upcase;
 ax=21;
 =ax;                \ the argument
 =.twice;
 ....;

upcase:
 =ax=si;             \ push ax, push si
 {
   al=[si];
   al?
   ==;               \ the zero byte ends the text: leave the loop
   al-'a'?
   >>={              \ at least a
     al-'z'?
     <<={            \ and at most z
       al-20h;
       [si]=al;
     };
   };
   si+;
 }.;
 ax=si=;             \ pop si, pop ax
 .=;

twice:
 =bp;
 bp=sp;
 ax=[bp+4];          \ the argument, above bp and the return address
 ax+ax;
 bp=;
 .=2;                \ return and drop the argument

times 100h-($-$$) db 0;    \ the data starts at offset 0200h
first db 'Hello, world 1',0;
second db '{az} @AZ[ `',0;
