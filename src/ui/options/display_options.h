#pragma once

#include <string>
#include <string_view>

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

} // namespace qeld::DisplayOptions
