// The winding way from a treasure map down to its chest.
#pragma once

#include "engine/base/math/math.h"

#include <span>
#include <string>
#include <vector>

namespace qeld {

class GridManager;
struct GroundSO;

// Whether a ground is a step or the goal of a path, live or not.
bool IsPathGround(const GroundSO& ground);

// A path from `start` that descends `depth` levels. On each level it wanders, doubles back and runs in
// circles, none of which a clever drone needs to follow. It avoids the blocks of other mechanics and
// paths, and is empty when it finds no way. The ground is left as it is.
std::vector<engine::Vec3i> GeneratePath(GridManager& grid, engine::Vec3i start, int depth);

// One letter for each step: N, E, S, W or D for down.
std::u16string SpellPath(std::span<const engine::Vec3i> path);

} // namespace qeld
