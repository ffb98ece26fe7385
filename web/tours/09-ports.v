\ Ports
\ A run of @ is a port: dx, or the operand after the run.
	=@;		\ in al,dx
	=@@60h;		\ in ax,60h
	@=;		\ out dx,al
	@@@@43h=;	\ out 43h,eax
	*=@;		\ insb
	<>@@=**;	\ rep outsw
