/*
 * Reads the options of the on-screen keyboard and turns their text into sound, vibration and
 * layout. Stored values are trimmed and put in lower case before they are compared, so the names
 * in the tables here have to be in lower case too. A value that is not recognised leads to a
 * default, which for the layout depends on the device's language.
 */
#include "core/options/keyboard_options.h"

#include "core/localization/device_language.h"
#include "core/options/option_holder.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr std::string_view SOUND_OPTION = "Keyboard sound";
constexpr std::string_view VIBRATION_OPTION = "Keyboard vibration";
constexpr std::string_view LEGACY_OPTION = "Keyboard switches";

struct LegacySwitch {
    std::string_view name;
    const char* sound;
    const char* vibration;
};

constexpr LegacySwitch LEGACY_SWITCHES[] = {
    {"blue clicky", "mechanical", "enabled"},          {"brown tactile", "silent", "enabled"},
    {"green clicky linear", "mechanical", "disabled"}, {"red silent", "silent", "disabled"},
    {"grey os tactile", "system", "enabled"},          {"black os linear", "system", "disabled"},
};

// Compared with the first subtag of the locale tag, so a region never matters here.
constexpr std::string_view QWERTZ_LANGUAGES[] = {"cs", "de", "hu", "sh", "sr", "hr", "bs", "sk", "sl"};

std::string Normalized(std::string_view value) {
    return engine::ToLower(engine::Trim(value));
}

} // namespace

EKeyboardSound KeyboardFeedbackChoice::Sound() {
    const std::string value = Normalized(OptionHolder::GetString(SOUND_OPTION));
    if (value == "system")
        return EKeyboardSound::System;
    // Any other text means silent, the empty one included.
    return value == "mechanical" ? EKeyboardSound::Mechanical : EKeyboardSound::Silent;
}

bool KeyboardFeedbackChoice::Vibration() {
    // Vibration is the other way round: it is on unless the text says "disabled".
    return Normalized(OptionHolder::GetString(VIBRATION_OPTION)) != "disabled";
}

bool KeyboardFeedbackChoice::IsFeedbackOption(std::string_view optionName) {
    return optionName == SOUND_OPTION || optionName == VIBRATION_OPTION;
}

void KeyboardFeedbackChoice::MigrateLegacy(OptionTable& options, const OptionNames& savedNames) {
    const std::string legacy = Normalized(options.Text(LEGACY_OPTION));
    // The old option goes even when nothing is taken over from it, so its value has to be read
    // first.
    options.Remove(LEGACY_OPTION);
    const auto found = std::ranges::find(LEGACY_SWITCHES, legacy, &LegacySwitch::name);
    // If either new option was saved, both are left alone, so that an old choice does not
    // overwrite a newer one. Otherwise "Grey OS Tactile", for instance, becomes the sound "system"
    // with vibration "enabled".
    if (found == std::end(LEGACY_SWITCHES) || std::ranges::any_of(savedNames, IsFeedbackOption))
        return;
    options.Set(SOUND_OPTION, found->sound);
    options.Set(VIBRATION_OPTION, found->vibration);
}

EKeyboardLayout KeyboardLayoutOption::Current(std::string_view localeTag) {
    const std::string value = Normalized(OptionHolder::GetString("Keyboard layout"));
    // The names come from `ToOptionValue`, so reading and writing agree. A new layout has to be
    // added both to this list and there, where an unlisted one would be called "qwerty".
    for (const auto layout : {EKeyboardLayout::Qwerty, EKeyboardLayout::Qwertz, EKeyboardLayout::Azerty}) {
        if (value == ToOptionValue(layout))
            return layout;
    }
    return FromSystemLanguage(localeTag);
}

EKeyboardLayout KeyboardLayoutOption::FromSystemLanguage(std::string_view localeTag) {
    const std::string language = DeviceLanguage::LanguageOfTag(localeTag);
    if (language == "fr")
        return EKeyboardLayout::Azerty;
    // "de_AT" gives "de" and so Qwertz; "en-GB" is not in the list and gives Qwerty.
    return std::ranges::count(QWERTZ_LANGUAGES, language) > 0 ? EKeyboardLayout::Qwertz
                                                              : EKeyboardLayout::Qwerty;
}

std::string_view KeyboardLayoutOption::ToOptionValue(EKeyboardLayout layout) {
    if (layout == EKeyboardLayout::Qwertz)
        return "qwertz";
    return layout == EKeyboardLayout::Azerty ? "azerty" : "qwerty";
}

} // namespace qeld
