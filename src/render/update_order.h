#pragma once

// Execution orders of the farm's view. The runners build their snapshots at order 0 or before.
namespace qeld {

inline constexpr int FARM_CAMERA_ORDER = 100;
inline constexpr int PIGGY_BANK_ORDER = 150;
inline constexpr int FARM_RENDERER_ORDER = 200;
inline constexpr int FARM_EFFECTS_ORDER = 210;

} // namespace qeld
