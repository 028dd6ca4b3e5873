#pragma once

#include "engine/device/device.h"
#include "platform/vibration/vibration_pattern.h"

namespace qeld {

struct MobileSettings;

// Turns a cue into the richest form that a version of Android offers: an effect of the system from level
// 29, a waveform with amplitudes from 26, and before that a bare off-and-on pattern.
struct AndroidVibrationPlanner {
    int sdkInt = 0;
    bool hasAmplitudeControl = false;

    // The strength does not change an effect of the system.
    engine::VibrationRequest Plan(VibrationPreset preset, float strength = VibrationStrength::FULL) const;
    engine::VibrationRequest Plan(const VibrationPattern& pattern) const;

    int ToNativeAmplitude(float amplitude) const;
};

// Plays cues on the device's vibrator, and skips them silently on a device without one.
class AndroidVibrationService {
public:
    // Throws ServiceDisabledException when the settings switch vibration off.
    AndroidVibrationService(const MobileSettings& settings, engine::Device& device);

    bool IsSupported() const { return device.profile.hasVibrator; }

    // Throws for a strength outside 0..1, also without a vibrator.
    void Play(VibrationPreset preset, float strength = VibrationStrength::FULL) const;
    void Play(const VibrationPattern& pattern) const;
    void Stop() const;

private:
    void Dispatch(const engine::VibrationRequest& request) const;

    engine::Device& device;
    AndroidVibrationPlanner planner;
};

} // namespace qeld
