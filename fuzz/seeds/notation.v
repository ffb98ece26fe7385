\ statements of every family, as seeds for the fuzzer
DATA SEGMENT;
msg db 'a;b';
start:	ax=bx;
!	db 0
	ax=[si+]+cx; \ a comment
	al=es:[+di]; [+di]=[+si]; [di+]=[si+]; ax=[++si]; ax=[si--];
	ax=[+si+]; ax=[-+si]; ax=[bx+si+]; ax=tbl[si+][di+]; ax=[+];
	mov ax,bx; ax=bx=cx; es,di=[bx]; =ax; ax=(offset tbl+2);
	ax+; ax-; ax++; ax--; ax+bx; ax-bx; ax*bx; ax/bx; ax**bx; ax//bx;
	ax&bx; ax|bx; ax^bx; ax<bx; ax>bx; ax<<bx; ax>>bx; ax<<<bx; ax>>>bx;
	ax=bx+cx; ax=bx*cx; ax=+bx; ax=+-bx; ax+->bx; ax===bx; ax==bx;
	ax=; ax=bx=; ds,si=[bx]; dx,ax*bx; dx,ax<cl; dx,ax>cl;
	al&1? ax-bx? ax? ;
	<>**=**; <>*=*; <>****=****; ==*-*? <>*-? *-? **-**? ****-****?
	*=; **=; ****=; =*; =**; =****; *=@; **=@@; @=*; @@=**; @@@@=****;
	*A=*A; <>*A=*A; *A-*A? =*A; @=*A; =@; =@@; =@@@@; @=; @@=; @@@@=;
	=@A; =@@A; =@@@@A; @A=; @@A=; @@@@A=;
	?=; ??=; ????=; =?; =??; =????; ?==; ?==lbl;
	!+; !-; !+-; !.=; !lbl; &lbl; &&lbl; &&; +; -; ++; --; +-; -+;
	++lbl; +-lbl; --lbl; -+lbl; -.lbl; -==lbl; -<>lbl;
	'+; '-; /lbl; //lbl; ^; ^lbl; .; ..; ...; ....; .=; .=lbl; .lbl; ..lbl;
	<; <<; ><; >>; <<lbl; ><lbl; >>lbl; ==; ==lbl; <>lbl; <lbl; >lbl;
	<=lbl; >=lbl; =<lbl; =>lbl; <<=lbl; >>=lbl; =<<lbl; =>>lbl; ||lbl; ||;
	{
	  ax==0{
	    .<>{
	      ?<>{
	        cx+;
	      }-.;
	    }<>;
	  },{
	    .};
	  }.;
	},ax<bx{
	  ..};
	}-==;
	{ .}, }?==; { ..}, }; { }-<>;
	x=[bx+[si]]; [bx][si]=ax; tbl[bx]  [si]=ax; fn(a)=1; x=fn(a); x=();
	ax=(1+
  2); (+);
	al='a'; al="'"; al='"';
CODE ENDS
