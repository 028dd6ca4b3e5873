// Measures of a recorded stereo mix.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace qeld {

inline constexpr float SILENCE = 1e-5f;

inline float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// The root mean square of one channel: 0 is the left.
inline float Level(std::span<const float> samples, size_t channel = 0) {
    double sum = 0;
    for (size_t i = channel; i < samples.size(); i += 2)
        sum += samples[i] * samples[i];
    return static_cast<float>(std::sqrt(2 * sum / static_cast<double>(samples.size())));
}

} // namespace qeld
