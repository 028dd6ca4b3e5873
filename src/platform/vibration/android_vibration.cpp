/*
 * Plays a cue in two steps: the planner turns it into a request that suits the SDK level and the
 * vibrator, and the service raises that request on the device's event. A preset without a usable
 * system effect is planned through its pattern, so both forms of Play meet in the same code.
 * Planning comes before the check for a vibrator, so a bad strength throws on any device.
 */
#include "platform/vibration/android_vibration.h"

#include "platform/mobile_settings.h"
#include "services/platform_result.h"

namespace qeld {
namespace {

using engine::VibrationRequest;

constexpr int MIN_SDK_FOR_VIBRATION_EFFECT = 26;
constexpr int MIN_SDK_FOR_PREDEFINED = 29;
constexpr int EFFECT_CLICK = 0;
constexpr int EFFECT_TICK = 2;
constexpr int EFFECT_HEAVY_CLICK = 5;
constexpr int MAX_AMPLITUDE = 255;

std::optional<int> PredefinedEffect(VibrationPreset preset) {
    switch (preset) {
    case VibrationPreset::LightImpact:
    case VibrationPreset::Selection: return EFFECT_TICK;
    case VibrationPreset::MediumImpact: return EFFECT_CLICK;
    case VibrationPreset::HeavyImpact: return EFFECT_HEAVY_CLICK;
    default: return std::nullopt;
    }
}

// The result alternates off and on times and begins with off, so a cue that is felt at once starts
// with 0. Neighbours of the same kind are added together. Felt 25 ms, pause 80, felt 35 gives {0,
// 25, 80, 35}.
std::vector<std::int64_t> ToLegacyOffOnPattern(const VibrationPattern& pattern) {
    std::vector<std::int64_t> timings{0};
    bool on = false;
    for (const VibrationSegment& segment : pattern.Segments()) {
        if (std::exchange(on, segment.IsFelt()) != segment.IsFelt())
            timings.push_back(0);
        timings.back() += segment.durationMs;
    }
    return timings;
}

} // namespace

VibrationRequest AndroidVibrationPlanner::Plan(VibrationPreset preset, float strength) const {
    // Checked up front because the branch for a system effect doesn't use the strength.
    VibrationStrength::Validate(strength);
    if (const std::optional<int> effect = PredefinedEffect(preset);
        effect && sdkInt >= MIN_SDK_FOR_PREDEFINED)
        return {effect, {}, {}};
    return Plan(VibrationPattern::Of(preset).Scaled(strength));
}

VibrationRequest AndroidVibrationPlanner::Plan(const VibrationPattern& pattern) const {
    if (sdkInt < MIN_SDK_FOR_VIBRATION_EFFECT)
        return {std::nullopt, ToLegacyOffOnPattern(pattern), {}};
    VibrationRequest waveform;
    for (const VibrationSegment& segment : pattern.Segments()) {
        waveform.timingsMs.push_back(segment.durationMs);
        waveform.amplitudes.push_back(ToNativeAmplitude(segment.amplitude));
    }
    return waveform;
}

int AndroidVibrationPlanner::ToNativeAmplitude(float amplitude) const {
    if (amplitude <= 0)
        return 0;
    // The lower bound of 1 keeps a faint but felt amplitude from rounding to silence: 0.001 * 255
    // rounds to 0 and becomes 1. Without amplitude control, whatever is felt plays at 255.
    return hasAmplitudeControl ? std::max(engine::RoundToInt(amplitude * MAX_AMPLITUDE), 1) : MAX_AMPLITUDE;
}

AndroidVibrationService::AndroidVibrationService(const MobileSettings& settings, engine::Device& device)
    : device(device), planner{device.profile.androidSdk, device.profile.hasAmplitudeControl} {
    if (!settings.enableVibration)
        throw ServiceDisabledException("Vibration", "EnableVibration");
}

void AndroidVibrationService::Play(VibrationPreset preset, float strength) const {
    Dispatch(planner.Plan(preset, strength));
}

void AndroidVibrationService::Play(const VibrationPattern& pattern) const {
    Dispatch(planner.Plan(pattern));
}

void AndroidVibrationService::Stop() const {
    // An empty request stands for stopping. A planned cue can't be mistaken for it, as it carries
    // an effect or at least one timing.
    Dispatch({});
}

void AndroidVibrationService::Dispatch(const VibrationRequest& request) const {
    if (IsSupported())
        device.vibrated.Raise(request);
}

} // namespace qeld
