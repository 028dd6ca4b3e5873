// The error messages that the player can read right now, which other panels keep clear of.
#pragma once

#include "engine/base/math/math.h"

#include <vector>

namespace qeld {

class Workspace;

// Of every open window: its notice, or the box under its code, and the outline around the erroneous code,
// where drawn. In screen pixels.
std::vector<engine::Rect> ErrorMessagesOnScreen(const Workspace& workspace);

} // namespace qeld
