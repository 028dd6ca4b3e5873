#pragma once

// How large the display really is.
namespace qeld::DisplayMetrics {

inline constexpr float MM_PER_INCH = 25.4f;

// The device's density, or that of a typical phone when it would make the display implausibly small or large.
float Dpi();

float ShortSidePixels();
float ShortSideMm();
bool IsPhone();

} // namespace qeld::DisplayMetrics
