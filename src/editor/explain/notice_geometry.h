// Keeping an error's line and its notice in sight. All in screen pixels.
#pragma once

#include "engine/base/math/math.h"

namespace qeld {

// The view, moved sideways just far enough to hold the line with a margin; centred on a line too wide for
// that.
engine::Rect ViewAroundLine(const engine::Rect& view, const engine::Rect& line, float margin);

// How far to move the code up to bring the notice into the view, without pushing the line out of it.
float ScrollToRevealNotice(const engine::Rect& notice, const engine::Rect& line, const engine::Rect& view,
                           float margin);

} // namespace qeld
