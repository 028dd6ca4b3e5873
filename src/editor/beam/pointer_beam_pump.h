// Collects the pointer beam's bands every frame, after the other updates, and hands them to the device
// whenever they or the screen's size changed, as fractions of the screen with y from the top.
#pragma once

#include "editor/beam/pointer_beam_bands.h"
#include "engine/scene/component.h"

namespace qeld {

class PointerBeamPump : public engine::Component {
public:
    static constexpr int FLOATS_PER_BAND = 4;

    explicit PointerBeamPump(const Workspace& workspace) : workspace(workspace) {}

    const std::vector<engine::Rect>& Pushed() const { return pushed; }
    // Publications so far, not frames.
    int PushCount() const { return pushCount; }
    // x, y, width and height of each published band in order; it only grows.
    const std::vector<float>& Buffer() const { return buffer; }

protected:
    void LateUpdate() override;
    int ExecutionOrder() const override { return LATE_ORDER; }

private:
    // After the windows, the popups and the tooltip have moved for this frame.
    static constexpr int LATE_ORDER = 1000;

    const Workspace& workspace;
    PointerBeamBands collector;
    std::vector<engine::Rect> screenBands;
    std::vector<engine::Rect> bands;
    std::vector<engine::Rect> pushed;
    std::vector<float> buffer;
    engine::Vec2i screen{0};
    int pushCount = 0;
};

} // namespace qeld
