#pragma once

#include "engine/gfx/quality_levels.h"

#include <string>
#include <string_view>
#include <vector>

// Turns the display options into requests to the window and the frame loop.
namespace qeld::DisplayOptions {

// The option "mobile frames" on a phone or tablet, and "frames" elsewhere. It also ends the slow-down of
// an idle game.
void ApplyConfiguredFrameLimit();

// Between a rate and the option's form of it, "60 fps". An unreadable value counts as 30.
int ParseMobileFrameRate(std::string_view value);
std::string MobileFrameRateValue(int rate);

// For desktops: the options "screen mode" with "resolution", and "frames".
void SetScreenMode();
void SetFrameLimit();

// The engine's quality levels that the game ships with: "Low", "Medium" and "High" by the desktop option
// "graphics", and "Mobile Medium" on phones and tablets, whose option "mobile graphics" sets the render
// scale instead.
std::vector<engine::QualityLevel> QualityLevels();
inline constexpr std::string_view MOBILE_QUALITY_LEVEL = "Mobile Medium";

// The option "graphics": quality level 0, 1 or 2, and then the frame limit.
void SetGraphics();
// The mobile quality level and the saved frame rate.
void SetMobileGraphics();
// Logs an error and changes nothing when there is no level of that name.
void SetQualityLevelByName(std::string_view levelName);
// "mobile frames", or 30.
int SavedMobileFrameRate();

} // namespace qeld::DisplayOptions
