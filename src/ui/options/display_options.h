#pragma once

#include <string>
#include <string_view>

// Turns the display options into settings of the window and the frame loop.
namespace qeld::DisplayOptions {

// Phones and tablets: the quality level and the frame rate; the frame rate alone. The latter also ends
// the slow-down of an idle game.
void SetMobileGraphics();
void ApplyConfiguredFrameLimit();

// Between a rate and the option's form of it, "60 fps". An unreadable value counts as 30.
int ParseMobileFrameRate(std::string_view value);
std::string MobileFrameRateValue(int rate);

// Desktops: the options "screen mode" with "resolution", "graphics", and "frames".
void SetScreenMode();
void SetGraphics();
void SetFrameLimit();

} // namespace qeld::DisplayOptions
