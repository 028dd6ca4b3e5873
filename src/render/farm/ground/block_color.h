#pragma once

#include "engine/base/math/color.h"
#include "sim/grid/ground_data.h"

#include <optional>

namespace qeld {

// The tile at a position, dug out or not. None outside the grid and the loaded chunks.
std::optional<GroundData::Ground> TryGetGround(const GroundData& groundData, engine::Vec3i pos);

// A block's colour. Grounds that match their surroundings take the mean colour of the nearest ring of
// spreading grounds on their level. None where there is no ground.
std::optional<engine::Color> TryGetBlockColor(const GroundData& groundData, engine::Vec3i pos);

} // namespace qeld
