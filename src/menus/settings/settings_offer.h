#pragma once

#include "core/options/option_so.h"

#include <string_view>

// Which options a settings screen offers in this build, beyond what the catalogue says.
namespace qeld::SettingsOffer {

inline constexpr std::string_view KEYBOARD_CATEGORY = "keyboard";
inline constexpr std::string_view CONTROLS_CATEGORY = "controls";
inline constexpr std::string_view KEYBOARD_TYPE_OPTION = "Keyboard type";

// Only options whose effect exists: the keyboard's page, for one, once the game has a keyboard of its own.
bool OfferedNow(const OptionSO& option);

// The keyboard's rows other than its type, which matter only while the game's own keyboard is chosen.
bool ShapesCustomKeyboard(const OptionSO& option);

} // namespace qeld::SettingsOffer
