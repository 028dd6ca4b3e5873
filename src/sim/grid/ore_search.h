#pragma once

#include "engine/base/math/math.h"

#include <optional>
#include <string_view>

// Finds the nearest block of an ore within prospecting range. Of equally near ones, the first
// generated wins. Searching generates the chunks around `from`.
namespace qeld {

class GridManager;

// By the steps that a drone has to fly plus the levels that it then has to dig.
std::optional<engine::Vec3i> FindClosestOreHamiltonDistance(GridManager& grid, engine::Vec3i from,
                                                            std::string_view ore);

// By the straight line.
std::optional<engine::Vec3i> FindClosestOreEuclideanDistance(GridManager& grid, engine::Vec3i from,
                                                             std::string_view ore);

float BlockDistance(engine::Vec3i from, engine::Vec3i to);

} // namespace qeld
