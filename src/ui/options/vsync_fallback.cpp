/*
 * Checks whether vsync really holds the frame rate down and, if not, turns it off in favour of a
 * target frame rate. Once armed, Update counts frames in samples of at least half a second; two
 * seconds of excess in a row end in Activate, which stops the watch until the next Arm.
 */
#include "ui/options/vsync_fallback.h"

#include "engine/device/device.h"
#include "engine/scene/time.h"

namespace qeld {
namespace {

constexpr float SAMPLE_INTERVAL = 0.5f;
constexpr float EXCESS_DURATION_BEFORE_FALLBACK = 2;
constexpr float EXCESS_RATIO = 1.15f;
constexpr float MINIMUM_EXCESS_FPS = 10;

} // namespace

void VSyncFallback::Arm(int targetFrameRate) {
    Disarm();
    expectedFrameRate = std::max(targetFrameRate, 1);
}

void VSyncFallback::Disarm() {
    expectedFrameRate = 0;
    fallbackActive = false;
    detection = {};
}

void VSyncFallback::Update() {
    if (!IsArmed() || fallbackActive || !engine::Device::Inst()->hasFocus)
        return;
    // Frames during the grace period are not counted.
    if (detection.graceLeft > 0) {
        detection.graceLeft -= engine::Time::UnscaledDeltaTime();
        return;
    }
    ++detection.sampleFrames;
    detection.sampleTime += engine::Time::UnscaledDeltaTime();
    if (detection.sampleTime < SAMPLE_INTERVAL)
        return;

    const float seconds = std::exchange(detection.sampleTime, 0.0f);
    const float measured = static_cast<float>(std::exchange(detection.sampleFrames, 0)) / seconds;
    const auto expected = static_cast<float>(expectedFrameRate);
    // The limit is 70 for 60 expected, as 69 is lower, and 165.6 for 144, where the ratio
    // outweighs the fixed 10.
    const bool excess = measured > std::max(expected * EXCESS_RATIO, expected + MINIMUM_EXCESS_FPS);
    // One sample within the limit starts the count again.
    detection.excessTime = excess ? detection.excessTime + seconds : 0;
    if (detection.excessTime >= EXCESS_DURATION_BEFORE_FALLBACK)
        Activate(measured);
}

void VSyncFallback::Activate(float measuredFrameRate) {
    fallbackActive = true;
    engine::Device::Inst()->display.vSyncCount = 0;
    engine::Device::Inst()->display.targetFrameRate = expectedFrameRate;
    engine::LogWarning(
        "VSync was not limiting the frame rate ({:.0f} FPS measured, {} FPS expected). Switched to "
        "the software frame limiter.",
        measuredFrameRate, expectedFrameRate);
}

} // namespace qeld
