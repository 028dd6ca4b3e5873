#pragma once

#include "core/options/option_table.h"

#include <string_view>

namespace qeld {

enum class EKeyboardSound { Silent, System, Mechanical };
enum class EKeyboardLayout { Qwerty, Qwertz, Azerty };

// What the player chose to hear and feel of the on-screen keyboard.
namespace KeyboardFeedbackChoice {

EKeyboardSound Sound();
bool Vibration();
bool IsFeedbackOption(std::string_view optionName);

// Splits the old option "Keyboard switches" into a sound and a vibration.
void MigrateLegacy(OptionTable& options, const OptionNames& savedNames);

} // namespace KeyboardFeedbackChoice

namespace KeyboardLayoutOption {

// The option's layout; the usual one for the device's language when it names none.
EKeyboardLayout Current(std::string_view localeTag);

EKeyboardLayout FromSystemLanguage(std::string_view localeTag);
std::string_view ToOptionValue(EKeyboardLayout layout);

} // namespace KeyboardLayoutOption

} // namespace qeld
