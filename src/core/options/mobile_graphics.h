#pragma once

#include <string_view>

// What the graphics options ask of the farm's renderer.
namespace qeld::MobileGraphics {

inline constexpr std::string_view RESOLUTION_OPTION = "mobile graphics";
inline constexpr std::string_view SHADOWS_OPTION = "gfx shadows";

// The tuning options are not offered, and these values hold whatever is stored for them.
inline constexpr bool AVAILABLE = false;
inline constexpr int MSAA_SAMPLES = 4;
inline constexpr bool TRACED_GRASS_ON = true;
inline constexpr bool POST_PROCESSING_ON = false;
inline constexpr bool SHADOW_CACHE_ON_GPU = true;
inline constexpr std::string_view MESH_DETAIL_OVERRIDE = "low";

bool IsGraphicsOption(std::string_view optionName);

// The share of the screen's resolution at which the farm is drawn.
float RenderScale();

// "off", "low" or "high": for a stored value, and for the current one.
std::string_view ShadowsOf(std::string_view storedValue);
std::string_view Shadows();

bool GridShadowsOn();
bool ShadowsHigh();

// Texels per cell.
int ShadowCacheResolution();

} // namespace qeld::MobileGraphics
