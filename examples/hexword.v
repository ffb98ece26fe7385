\ A word written as four hexadecimal digits: each round rotates the next
\ four bits to the bottom, looks their digit up in a table with xlatb and
\ writes it through DOS. The program ends with a status of its own, which
\ the caller sees as its exit code.
bits 16;
org 100h;
 si=0C0DEh;          \ the word to write
 bx=digits;          \ the table that xlatb reads
 cx=4;
 {
   si<<4;            \ rol si,4: the highest four bits come to the bottom
   ax=si;
   al&0Fh;
   ><;               \ xlatb: al = [bx+al]
   dl=al;
   ah=2;             \ DOS: write the character in dl
   !21h;
 }-.;
 dl=13;
 !21h;
 dl=10;
 !21h;
 ax=4C07h;           \ DOS: end the program with status 7
 !21h;
digits db '0123456789ABCDEF';
