#pragma once

#include "engine/gfx/resources/bitmap.h"

namespace qeld {

// Averages each square of `factor` pixels a side. Clear pixels lend no colour, so edges get no dark fringe.
engine::Bitmap Shrink(const engine::Bitmap& picture, int factor);

} // namespace qeld
