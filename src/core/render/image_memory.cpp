#include "core/render/image_memory.h"

#include "core/platform/platform.h"

namespace veltrano {

void keepImageMemoryInHeap()
{
    // Blocks up to a 600-dpi sheet come from the heap, and up to 128 MB freed stays there; a log
    // read whole (larger) still goes back to the system when it is let go.
    platform::keepBlocksInHeap(std::size_t(64) << 20, std::size_t(128) << 20);
}

} // namespace veltrano
