#pragma once

#include <span>
#include <vector>

namespace qeld {

enum class VibrationPreset { LightImpact, MediumImpact, HeavyImpact, Success, Warning, Error, Selection };

// A request names the level from which it plays; the player's option is the highest level that does.
enum class VibrationLevel { Off, Limited, Full };

namespace VibrationStrength {

constexpr float FULL = 1;

// Throws std::out_of_range unless the strength lies in 0..1.
void Validate(float strength);

} // namespace VibrationStrength

struct VibrationSegment {
    int durationMs = 0;
    float amplitude = 0; // 0 is silent, 1 the strongest
    float sharpness = 0; // 0..1

    static VibrationSegment Vibrate(int durationMs, float amplitude = 1, float sharpness = 0.5f) {
        return {durationMs, amplitude, sharpness};
    }
    static VibrationSegment Pause(int durationMs) { return {durationMs, 0, 0}; }

    bool IsFelt() const { return amplitude > 0; }
};

// A haptic cue, independent of any platform.
class VibrationPattern {
public:
    // Throws std::invalid_argument without segments, or at the first one that is out of range.
    explicit VibrationPattern(std::vector<VibrationSegment> segments);

    static VibrationPattern Of(VibrationPreset preset);

    std::span<const VibrationSegment> Segments() const { return segments; }
    VibrationPattern Scaled(float strength) const;

private:
    std::vector<VibrationSegment> segments;
};

// One event of an iPhone's haptic engine. Times are in seconds.
struct HapticEventSpec {
    float time = 0;
    bool isTransient = false;
    float duration = 0; // 0 for a transient
    float intensity = 0;
    float sharpness = 0;
};

std::vector<HapticEventSpec> MapToCoreHaptics(const VibrationPattern& pattern);

} // namespace qeld
