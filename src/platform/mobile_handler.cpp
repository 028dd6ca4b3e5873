#include "platform/mobile_handler.h"

#include "engine/scene/time.h"
#include "platform/mobile_settings.h"

namespace qeld {
namespace {

constexpr double KEYBOARD_CACHE_SECONDS = 0.4;

} // namespace

void MobileHandler::Init() {
    const MobileSettings settings = MobileSettings::Load();
    if (settings.enableVibration)
        vibration.emplace(settings, *engine::Device::Inst());
}

void MobileHandler::OnApplicationPaused(bool paused) {
    if (paused)
        PlatformRequestSave.Raise();
}

void MobileHandler::PlayVibration(VibrationPreset preset, float strength) {
    if (vibration)
        vibration->Play(preset, strength);
}

bool AndroidHandler::IsHardwareKeyboardConnected() {
    const double now = engine::Time::UnscaledNow();
    if (!keyboardCheckedAt || now - *keyboardCheckedAt >= KEYBOARD_CACHE_SECONDS) {
        keyboardCheckedAt = now;
        keyboardConnected = engine::Device::Inst()->hardwareKeyboardConnected;
    }
    return keyboardConnected;
}

} // namespace qeld
