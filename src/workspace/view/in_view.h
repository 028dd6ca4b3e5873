// Whether the player has lost sight of everything, which is when the recenter button offers a way back.
#pragma once

#include "engine/base/math/math.h"

namespace qeld {

class Workspace;

// Any floating window, any part of the farm, or any other drawn object.
bool AnythingInView(const Workspace& workspace);

// Changes whenever the view moves: a screen position, and the zoom as z.
engine::Vec3 ViewPlace(const Workspace& workspace);

} // namespace qeld
