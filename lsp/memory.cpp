#include "memory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vask::lsp {

void keep_freed_memory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 64 << 20);   // blocks up to 64 MiB from the heap, not mapped each
  mallopt(M_TRIM_THRESHOLD, 256 << 20);  // and the heap's top kept up to 256 MiB
#endif
}

}  // namespace vask::lsp
