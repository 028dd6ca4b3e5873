#pragma once

#include "engine/base/singleton.h"
#include "engine/scene/component.h"

namespace qeld {

// Some drivers ignore vertical sync. This watches the frame rate, and when it stays well above what the
// sync should give, switches to the software limiter. One lives for the whole run.
class VSyncFallback : public engine::Component, public engine::Singleton<VSyncFallback> {
public:
    // Seconds without measuring after arming, focus or resume.
    static constexpr float STARTUP_GRACE_PERIOD = 3;

    VSyncFallback() { Register(); }
    ~VSyncFallback() override { Unregister(); }

    void Arm(int targetFrameRate);
    void Disarm();

    bool IsArmed() const { return expectedFrameRate > 0; }
    bool IsActive() const { return fallbackActive; }

protected:
    void Update() override;
    void OnApplicationFocus(bool) override { detection = {}; }
    void OnApplicationPause(bool) override { detection = {}; }

private:
    // Seconds.
    struct Detection {
        float graceLeft = STARTUP_GRACE_PERIOD;
        float sampleTime = 0;
        float excessTime = 0;
        int sampleFrames = 0;
    };

    void Activate(float measuredFrameRate);

    int expectedFrameRate = 0;
    bool fallbackActive = false;
    Detection detection;
};

} // namespace qeld
