/*
 * Translates the stored graphics options into values for drawing the farm, with a fixed result for
 * text that it does not know.
 */
#include "core/options/mobile_graphics.h"

#include "core/options/option_holder.h"

#include <algorithm>

namespace qeld::MobileGraphics {

// The option of the frame rate overlay is not among these names.
bool IsGraphicsOption(std::string_view optionName) {
    constexpr std::string_view NAMES[] = {RESOLUTION_OPTION,  SHADOWS_OPTION,       MSAA_OPTION,
                                          GRASS_OPTION,       COLOR_GRADING_OPTION, MESH_DETAIL_OPTION,
                                          SHADOW_CACHE_OPTION};
    return std::ranges::count(NAMES, optionName) > 0;
}

std::string Tuned(std::string_view optionName, std::string_view fallback) {
    return AVAILABLE ? OptionHolder::GetString(optionName, fallback) : std::string(fallback);
}

float RenderScale() {
    const std::string level = OptionHolder::GetString(RESOLUTION_OPTION);
    if (level == "high")
        return 1;
    // Any other value draws at half size: a width of 1200 becomes 800 at "medium" and 600 here.
    // The 2.0f matters, as 2 / 3 in integers is 0.
    return level == "medium" ? 2.0f / 3 : 0.5f;
}

// The result is one of the constants and never a view of the argument, so `Shadows` can return it
// after the option's text is gone.
std::string_view ShadowsOf(std::string_view storedValue) {
    if (storedValue == OFF || storedValue == DISABLED)
        return OFF;
    return storedValue == HIGH ? HIGH : LOW;
}

std::string_view Shadows() {
    return ShadowsOf(OptionHolder::GetString(SHADOWS_OPTION));
}

bool GridShadowsOn() {
    return Shadows() != "off";
}

bool ShadowsHigh() {
    return Shadows() == "high";
}

int ShadowCacheResolution() {
    return ShadowsHigh() ? 4 : 2;
}

} // namespace qeld::MobileGraphics
