/*
 * Sets malloc's thresholds so that up to 64 MiB of free memory stays at the heap's top and blocks
 * below 32 MiB come from the heap.
 */
#include "engine/base/memory.h"

#include <malloc.h>

namespace qeld::engine {

void KeepFreedMemory() {
    constexpr int HEAP_KEPT_BYTES = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, HEAP_KEPT_BYTES);
    mallopt(M_MMAP_THRESHOLD, HEAP_KEPT_BYTES / 2);
}

} // namespace qeld::engine
