#pragma once

#include "platform/platform_handler.h"
#include "platform/vibration/android_vibration.h"

namespace qeld {

// The handler of phones and tablets.
class MobileHandler : public PlatformHandler {
public:
    void Init() override;

    // Going to the background may be the end of the run, so everything is saved first.
    void OnApplicationPaused(bool paused) override;

    bool CanVibrate() const override { return vibration && vibration->IsSupported(); }
    bool OpenExternalPath(std::string_view) override { return false; }

protected:
    void PlayVibration(VibrationPreset preset, float strength) override;

private:
    std::optional<AndroidVibrationService> vibration;
};

class AndroidHandler : public MobileHandler {
public:
    // The keyboard host asks every frame, and going through the input devices is slow on a phone, so an
    // answer stands for a moment.
    bool IsHardwareKeyboardConnected() override;

private:
    std::optional<double> keyboardCheckedAt;
    bool keyboardConnected = false;
};

} // namespace qeld
