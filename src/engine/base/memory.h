#pragma once

namespace qeld::engine {

// Tells the allocator to keep freed memory for the next use. The software renderer and scripts that
// build long lists free and allocate much, and stall when that goes back to the system each time.
void KeepFreedMemory();

} // namespace qeld::engine
