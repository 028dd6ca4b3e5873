/*
 * Plays interface sounds through AudioEventManager and sends vibrations to the platform. Press
 * does both, while PressTap gives only the feel of a press, for callers that want no click sound.
 * The haptic methods differ just in the preset and level that they pass to Vibrate.
 */
#include "ui/sound/ui_sounds.h"

#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "ui/input/touch_controller.h"
#include "ui/sound/audio_event_manager.h"

namespace qeld {
namespace {

void Vibrate(VibrationPreset preset, VibrationLevel level) {
    // Without a platform handler the request is dropped.
    if (PlatformHandler* handler = PlatformManager::Handler())
        handler->Vibrate(preset, 1, level);
}

} // namespace

void UISounds::Play(SoundEffectType effect) {
    // Interface sounds have no source in the world, so the origin is passed as their position.
    AudioEventManager::PlaySound(effect, engine::Vec3(0));
}

void UISounds::Hover() {
    Play(SoundEffectType::ButtonHovered);
}

void UISounds::Press() {
    Play(SoundEffectType::ButtonPressed);
    PressTap();
}

void UISounds::PressTap() {
    // The touch controller is told of the press if there is one; the vibration follows either way.
    if (TouchController* touch = TouchController::Inst())
        touch->NotePressFelt();
    UIHaptics::ButtonPress();
}

void UIHaptics::ButtonPress() {
    Vibrate(VibrationPreset::LightImpact, VibrationLevel::Full);
}

void UIHaptics::HeldPressTooltip() {
    Vibrate(VibrationPreset::MediumImpact, VibrationLevel::Limited);
}

void UIHaptics::TapTooltip() {
    Vibrate(VibrationPreset::LightImpact, VibrationLevel::Full);
}

void UIHaptics::CodeLongPress() {
    Vibrate(VibrationPreset::MediumImpact, VibrationLevel::Limited);
}

} // namespace qeld
