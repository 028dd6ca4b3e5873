#pragma once

#include "engine/base/math/math.h"

// The radii of the display's rounded corners in pixels, for layouts that keep out of them. They are 0 where
// the system does not tell.
namespace qeld::DeviceCorners {

float GetBottomCornerRadius();

// Left in x, right in y.
engine::Vec2 GetTopCornerRadii();

} // namespace qeld::DeviceCorners
