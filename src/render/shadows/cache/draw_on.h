#pragma once

namespace qeld {

// Where the sun-shadow cache is drawn: on the CPU's workers, on the GPU, or on both to compare them (the
// GPU's drawing is then the one shown).
enum class GridShadowDrawOn { Cpu, Gpu, Both };

} // namespace qeld
