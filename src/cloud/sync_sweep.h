#pragma once

#include "engine/canvas/widget.h"

#include <limits>

namespace qeld {

// A band of light that passes over the Sync now button while a sync from the cloud save view runs. A short
// sync still shows one whole pass after the one it started in, and every pass is finished, never cut.
class SyncSweep : public engine::Widget {
public:
    static constexpr float SECONDS = 1.2f;
    static constexpr float WIDTH = 0.4f;
    static constexpr float ANGLE_DEGREES = 20;
    static constexpr float LONGEST_STEP = 0.1f;

    struct Band {
        float x = 0;
        float width = 0;
        float height = 0;
    };

    // The band at `elapsed` seconds over a sweep of that size.
    static Band BandAt(float elapsed, float width, float height);
    // When the sweep may end, once the sync that it shows has.
    static float EndAfter(float pressedAt, float elapsed);

    void Begin();
    void Finish();
    bool Running() const;

private:
    void OnCreated() override;
    void LateUpdate() override;
    void Place();

    float elapsed = 0;
    float pressedAt = 0;
    float endAt = std::numeric_limits<float>::infinity();
    engine::Ref<engine::RectTransform> band;
};

} // namespace qeld
