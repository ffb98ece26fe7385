\ A 32-bit Linux program in the notation: counts down from 5 to 1, a digit
\ a line, through the kernel's write call, then ends through its exit call.
\ Both are int 80h with the call's number in eax: write (4) takes the file
\ in ebx, the text in ecx and its length in edx; exit (1) the status in ebx.
bits 32;
global _start;
section .text;
_start:
 esi=5;              \ the count
 {
   eax=esi;
   al+'0';           \ the count as a digit
   [line]=al;
   eax=4;            \ write(1, line, 2)
   ebx=1;
   ecx=line;
   edx=2;
   !80h;
   esi-;
 }<>;                \ again until the count is 0
 eax=1;              \ exit(0)
 &ebx;
 !80h;
section .data;
line db '0',10;
