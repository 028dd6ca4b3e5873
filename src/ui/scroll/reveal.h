// How far to scroll so that what has just grown on a page comes into sight.
#pragma once

#include "engine/base/math/math.h"

#include <span>

namespace qeld {

// How far the content moves up (a negative answer moves it down) to show the first of the wishes that fits
// in the view, by the least movement; the wishes come from the most to the least that the reader would like
// to see. Where none fits, the last one's top meets the view's top. Rectangles are in one space, y upward.
float RevealShift(const engine::Rect& view, std::span<const engine::Rect> wishes);

} // namespace qeld
