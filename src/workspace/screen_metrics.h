// The screen as the workspace's arithmetic wants it: floating-point pixels from the bottom left.
#pragma once

#include "engine/base/math/math.h"

namespace qeld {

engine::Vec2 ScreenSize();
engine::Rect ScreenRect();
engine::Rect ScreenSafeArea();
// A square screen counts as landscape.
bool ScreenIsPortrait();

} // namespace qeld
