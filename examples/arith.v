\ Arithmetic helpers: a double-word add and subtract on word pairs through
\ the carry, a BCD add with its decimal adjust, the ASCII adjust after a
\ multiply in base 10 and in base 16, sign extension and the flag moves.
\ (A statement that begins with a quote leaves that quote open for the rest
\ of its line, so those lines carry no comment.)
bits 16;
org 100h;
results equ 0300h;
 di=results;
 +;
 ax=0FFFFh;
 dx=1;               \ dx:ax is 0001FFFFh
 ax+1;
 dx++0;              \ adc: 00020000h
 **=;                \ stosw, low word first
 ax=dx;
 **=;
 ax=0;
 dx=2;
 ax-1;
 dx--0;              \ sbb: 0001FFFFh
 **=;
 ax=dx;
 **=;
 al=38h;
 al+45h;
 '+;
 *=;                 \ daa: 38 + 45 is 83 in BCD
 al=7;
 bl=9;
 **bl;               \ mul bl: ax is 63
 "*;
 **=;                \ aam: ah 6, al 3
 al=0FEh;
 "*16;
 **=;                \ aam in base 16: ah 0Fh, al 0Eh
 al=80h;
 *;                  \ cbw
 **;                 \ cwd
 **=;
 ax=dx;
 **=;
 |;                  \ stc
 ^;                  \ cmc: carry clear again
 =?;                 \ lahf
 al=ah;
 &;                  \ clc
 ^;                  \ cmc: carry set
 =??;                \ pushf
 bx=;                \ the flags word, carry set
 ah=0D5h;            \ sign, zero, auxiliary, parity and carry
 ?=;                 \ sahf
 ....;
