bits 16
org 100h;
	ax=bx;
label:
msg db 0;
end