#pragma once

// Execution orders of the farm's view. The runners build their snapshots at order 0 or before.
namespace qeld {

inline constexpr int FARM_CAMERA_ORDER = 100;
// The renderer and the effects.
inline constexpr int FARM_RENDERER_ORDER = 200;

} // namespace qeld
