#include "core/render/image_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veltrano {

void keepImageMemoryInHeap()
{
#if defined(__GLIBC__)
    // Blocks up to a 600-dpi sheet come from the heap, and up to 128 MB freed stays there; a log
    // read whole (larger) still goes back to the system when it is let go.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

} // namespace veltrano
