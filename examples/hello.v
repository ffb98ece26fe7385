\ Hello, world as a DOS .COM program. Text in the first column goes to the
\ assembler as it stands (here NASM directives and data, each ended by ";");
\ the indented lines are statements of the notation.
bits 16;
org 100h;
 ah=9;               \ DOS: write the text at ds:dx up to its "$"
 dx=greeting;
 !21h;
 ax=4C00h;           \ DOS: end the program with status 0
 !21h;
greeting db 'Hello, world!',13,10,'$';
