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

// How far to move what should be seen together to the middle of the room, y upward; when that is larger than
// the room, what must be seen of it comes to the middle instead.
engine::Vec2 ShiftIntoSight(const engine::Rect& together, const engine::Rect& must, const engine::Rect& room);

} // namespace qeld
