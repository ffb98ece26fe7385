; Includes part.inc, which uses the label x defined there.
%include "part.inc"
	dw x
done:
