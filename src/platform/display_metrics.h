#pragma once

// How large the display really is.
namespace qeld::DisplayMetrics {

inline constexpr float MM_PER_INCH = 25.4f;

// The measured density, unless it is far from the one that the system reports.
float DisplayDpi();

// The same, or that of a typical phone when it would make the display implausibly small or large.
float Dpi();

float ShortSidePixels();
float ShortSideMm();
bool IsPhone();

// Writes the two densities to the log.
void LogDensity();

} // namespace qeld::DisplayMetrics
