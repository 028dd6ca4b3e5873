#pragma once

#include <string>
#include <string_view>

// What the graphics options ask of the farm's renderer.
namespace qeld::MobileGraphics {

inline constexpr std::string_view RESOLUTION_OPTION = "mobile graphics";
inline constexpr std::string_view SHADOWS_OPTION = "gfx shadows";
inline constexpr std::string_view LOW = "low";
inline constexpr std::string_view MEDIUM = "medium";
inline constexpr std::string_view HIGH = "high";
inline constexpr std::string_view OFF = "off";
inline constexpr std::string_view DISABLED = "disabled";

// The graphics tuning options, with their values.
inline constexpr std::string_view MSAA_OPTION = "gfx msaa";
inline constexpr std::string_view GRASS_OPTION = "gfx traced grass";
inline constexpr std::string_view GRASS_TRACED = "traced";
inline constexpr std::string_view GRASS_MESH = "mesh";
inline constexpr std::string_view COLOR_GRADING_OPTION = "gfx color grading";
inline constexpr std::string_view COLOR_GRADING_SHADER = "shader";
inline constexpr std::string_view COLOR_GRADING_POST = "post";
inline constexpr std::string_view MESH_DETAIL_OPTION = "gfx mesh detail";
inline constexpr std::string_view SHADOW_CACHE_OPTION = "gfx shadow cache";
inline constexpr std::string_view SHADOW_CACHE_GPU = "gpu";
inline constexpr std::string_view SHADOW_CACHE_CPU = "cpu";
inline constexpr std::string_view FPS_OVERLAY = "fps overlay";
inline constexpr std::string_view FPS_OVERLAY_SIMPLE = "simple";
inline constexpr std::string_view FPS_OVERLAY_DETAILED = "detailed";

// The tuning options are not offered, and these values hold whatever is stored for them.
inline constexpr bool AVAILABLE = false;
inline constexpr int MSAA_SAMPLES = 4;
inline constexpr bool TRACED_GRASS_ON = true;
inline constexpr std::string_view COLOR_GRADING = COLOR_GRADING_SHADER;
inline constexpr bool POST_PROCESSING_ON = COLOR_GRADING == COLOR_GRADING_POST;
inline constexpr bool SHADOW_CACHE_ON_GPU = true;
inline constexpr std::string_view MESH_DETAIL_OVERRIDE = "low";

bool IsGraphicsOption(std::string_view optionName);

// What a tuning option would give if tuning were offered: while it is not, `fallback` whatever is stored.
std::string Tuned(std::string_view optionName, std::string_view fallback);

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
