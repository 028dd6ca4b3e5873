#pragma once

#include "engine/base/math/math.h"

#include <vector>

namespace qeld::engine {

class Object;

// The objects whose graphics lie under a screen point, front first. Clips, groups, ray filters and canvases
// that take no rays are honoured. It reads the tree as it stands, not as last drawn.
std::vector<Object*> RaycastAll(Vec2 screenPoint);

// The first of those, or null.
Object* Raycast(Vec2 screenPoint);

} // namespace qeld::engine
