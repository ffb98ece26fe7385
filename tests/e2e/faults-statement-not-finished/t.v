 ax=4C00h;
 !21h

\ the end
