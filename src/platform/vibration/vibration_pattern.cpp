/*
 * Builds haptic cues as lists of timed segments and converts them to events on a timeline in
 * seconds. Presets and scaled copies pass through the same checking constructor as custom
 * patterns. Code that walks the segments can therefore count on at least one segment, durations of
 * 1 ms or more, and amplitudes and sharpnesses within 0 to 1.
 */
#include "platform/vibration/vibration_pattern.h"

#include <fmt/format.h>

#include <stdexcept>

namespace qeld {
namespace {

constexpr int TRANSIENT_THRESHOLD_MS = 50;
constexpr float MS_PER_SECOND = 1000;

bool IsFraction(float value) {
    // A NaN fails both comparisons, so it is refused too.
    return value >= 0 && value <= 1;
}

void Check(const VibrationSegment& segment, size_t index) {
    if (segment.durationMs < 1)
        throw std::invalid_argument(
            fmt::format("Segment {}: duration must be positive, was {} ms.", index, segment.durationMs));
    if (!IsFraction(segment.amplitude))
        throw std::invalid_argument(
            fmt::format("Segment {}: amplitude must be within [0, 1], was {}.", index, segment.amplitude));
    if (!IsFraction(segment.sharpness))
        throw std::invalid_argument(
            fmt::format("Segment {}: sharpness must be within [0, 1], was {}.", index, segment.sharpness));
}

std::vector<VibrationSegment> SegmentsOf(VibrationPreset preset) {
    const auto pause = VibrationSegment::Pause;
    switch (preset) {
    case VibrationPreset::LightImpact: return {{20, 0.4f, 0.7f}};
    case VibrationPreset::MediumImpact: return {{30, 0.7f, 0.5f}};
    case VibrationPreset::HeavyImpact: return {{40, 1.0f, 0.3f}};
    case VibrationPreset::Success: return {{25, 0.5f, 0.6f}, pause(80), {35, 0.9f, 0.6f}};
    case VibrationPreset::Warning: return {{35, 0.9f, 0.5f}, pause(100), {30, 0.6f, 0.5f}};
    case VibrationPreset::Error:
        return {{30, 0.8f, 0.6f}, pause(60), {30, 0.8f, 0.6f}, pause(60), {45, 1.0f, 0.4f}};
    case VibrationPreset::Selection: return {{10, 0.3f, 0.9f}};
    }
    // Reached only by a value outside the enum's names, such as one cast from a number.
    throw std::out_of_range("preset");
}

} // namespace

void VibrationStrength::Validate(float strength) {
    if (!IsFraction(strength))
        throw std::out_of_range("Strength must be within [0, 1].");
}

VibrationPattern::VibrationPattern(std::vector<VibrationSegment> parts) : segments(std::move(parts)) {
    if (segments.empty())
        throw std::invalid_argument("A vibration pattern needs at least one segment.");
    for (size_t i = 0; i < segments.size(); ++i)
        Check(segments[i], i);
}

VibrationPattern VibrationPattern::Of(VibrationPreset preset) {
    return VibrationPattern(SegmentsOf(preset));
}

VibrationPattern VibrationPattern::Scaled(float strength) const {
    std::vector<VibrationSegment> scaled = segments;
    for (VibrationSegment& segment : scaled)
        segment.amplitude *= strength;
    return VibrationPattern(std::move(scaled));
}

std::vector<HapticEventSpec> MapToCoreHaptics(const VibrationPattern& pattern) {
    std::vector<HapticEventSpec> events;
    float time = 0;
    for (const VibrationSegment& segment : pattern.Segments()) {
        const float seconds = static_cast<float>(segment.durationMs) / MS_PER_SECOND;
        // The threshold itself counts as transient. The longest felt segment of a preset is 45 ms,
        // so presets map to transients alone.
        const bool transient = segment.durationMs <= TRANSIENT_THRESHOLD_MS;
        if (segment.IsFelt())
            events.push_back(
                {time, transient, transient ? 0 : seconds, segment.amplitude, segment.sharpness});
        // Pauses add no event but still move the time on. Success, with 25, 80 and 35 ms, gives
        // events at 0 and 0.105 s.
        time += seconds;
    }
    return events;
}

} // namespace qeld
