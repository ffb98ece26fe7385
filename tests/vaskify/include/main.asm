; The label done is used by the file included below: it stays a label.
	jz done
	inc ax
done:
%include "part.inc"
	ret
