#pragma once

#include <cstdint>

namespace qeld::engine {

// The clocks of the current frame, in seconds, for the main thread. They stand still within a frame and
// move only by what the host hands in, so a test decides how time passes.
class Time {
public:
    // Game time: real time multiplied by the scale, with no step longer than MAX_DELTA_TIME.
    static float DeltaTime();
    static double Now();

    static float UnscaledDeltaTime();
    static double UnscaledNow();

    static std::int64_t FrameCount();

    // 0 stops game time.
    static float Scale();
    static void SetScale(float scale);

    static constexpr float MAX_DELTA_TIME = 1.0f / 3;
};

} // namespace qeld::engine
