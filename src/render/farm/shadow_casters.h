#pragma once

#include "render/farm/ground/terrain.h"
#include "render/shadows/grid_shadows.h"

namespace qeld {

// Begins the shadows' frame and tells them of a snapshot's ground, plants and drones.
void CollectShadowCasters(const Terrain& terrain, MeshId droneMesh, GridShadows& shadows);

} // namespace qeld
