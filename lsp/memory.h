// How the server's process holds its memory.
#pragma once

namespace vask::lsp {

// Every change translates the whole text afresh, with buffers and outlines
// of some hundred kilobytes: the C library would map each of them anew and
// give it back once freed, and the next change would fault every page of
// it in again. This keeps freed memory in the process for the next change
// (measured in docs/performance.md). Call once, before the first message.
void keep_freed_memory();

}  // namespace vask::lsp
