/*
 * Turns the keyboard options into a feedback profile, a backlight and a volume, and passes the
 * profile on to the device's key-feedback plug-in. Resolve picks the profile, and
 * ConfigureNativeTouch hands the plug-in its region, haptics and sound. The volume is read at that
 * moment, so a later change of the options reaches the plug-in with the next call.
 */
#include "keyboard/look/key_feedback.h"

#include "core/options/keyboard_options.h"
#include "core/options/option_holder.h"
#include "engine/device/device.h"

#include <algorithm>

namespace qeld {
namespace {

engine::KeyFeedbackPlugin* Plugin() {
    engine::Device* device = engine::Device::Inst();
    return device ? &device->keyFeedback : nullptr;
}

KeySound ToKeySound(EKeyboardSound sound) {
    switch (sound) {
    case EKeyboardSound::System: return KeySound::SystemClick;
    case EKeyboardSound::Mechanical: return KeySound::Mechanical;
    default: return KeySound::None;
    }
}

} // namespace

void Haptics::KeyTap() {
    if (engine::KeyFeedbackPlugin* plugin = Plugin())
        plugin->Tap();
}

void Haptics::RepeatTap() {
    if (engine::KeyFeedbackPlugin* plugin = Plugin())
        plugin->RepeatTap();
}

void Haptics::ConfigureNativeTouch(float keyboardTopY, const KeyboardFeedbackSettings* feedback) {
    engine::KeyFeedbackPlugin* plugin = Plugin();
    if (!plugin)
        return;
    // Installed once; later calls move the region of the plug-in that is already there.
    if (plugin->IsInstalled())
        plugin->SetRegion(keyboardTopY);
    else
        plugin->Install(keyboardTopY);
    // A null profile, as Resolve returns for no match, turns off both haptics and sound.
    plugin->SetHapticsEnabled(feedback && feedback->hapticEnabled);
    if (feedback && feedback->sound != KeySound::None)
        plugin->EnableSound({std::string(DOWN_SOUND_FILE), std::string(UP_SOUND_FILE),
                             feedback->volume * KeyboardVolumeOption::Current(),
                             feedback->sound == KeySound::SystemClick});
    else
        plugin->DisableSound();
}

const KeyboardFeedbackSettings* KeyboardFeedbackOption::Resolve(const KeyboardLook& look) {
    const KeySound sound = ToKeySound(KeyboardFeedbackChoice::Sound());
    const bool vibration = KeyboardFeedbackChoice::Vibration();
    for (const KeyboardFeedbackSettings& profile : look.feedbackProfiles) {
        // Both must match: Mechanical without vibration does not fall back to a Mechanical profile
        // that vibrates.
        if (profile.sound == sound && profile.hapticEnabled == vibration)
            return &profile;
    }
    return nullptr;
}

EKeyboardBacklight KeyboardBacklightOption::Current() {
    std::string value = OptionHolder::GetString("Keyboard backlight", "off");
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (value == "rgb")
        return EKeyboardBacklight::Rgb;
    return value == "white" ? EKeyboardBacklight::White : EKeyboardBacklight::Off;
}

float KeyboardVolumeOption::Current() {
    // Clamping before multiplying keeps an oversized option from undoing the other: 3 and 0.5 give
    // 0.5, not 1.
    const float keyboard = std::clamp(OptionHolder::GetFloat("Keyboard volume", 1), 0.0f, 1.0f);
    return keyboard * std::clamp(OptionHolder::GetFloat("volume", 1), 0.0f, 1.0f);
}

} // namespace qeld
