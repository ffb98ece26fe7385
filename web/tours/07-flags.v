\ Flags
	&; |; ^;	\ clc, stc, cmc
	+; -;		\ cld, std
	!+; !-;		\ sti, cli
	=?; ?=;		\ lahf, sahf
	=??; ??=;	\ pushf, popf
