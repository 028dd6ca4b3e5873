#pragma once

#include "engine/canvas/widgets/scroll_view.h"

#include <vector>

namespace qeld {

// A scroll view that a drag may pull past its edges, but the wheel may not.
class DragElasticScrollRect : public engine::ScrollView {
public:
    // Scrolls by canvas units as the wheel would.
    void WheelStep(engine::Vec2 delta);

    // Brings the content back inside its edges at once.
    void ClampToEdges();

    void OnWheel(engine::PointerEvent& event) override;

private:
    bool StopsWheelAtEdge() const;
    void StopAtEdge(engine::Vec2 offsetBefore);
};

// Flings like a map: at the speed of the drag's last tenth of a second, dying away exponentially.
class FlingScrollRect : public DragElasticScrollRect {
public:
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    // Off, the engine's own inertia applies.
    virtual bool FlingEnabled() const { return true; }
    // While suspended, a release gives no speed.
    virtual bool FlingSuspended() const { return false; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct DragSample {
        double time;
        engine::Vec2 position;
    };

    void AddDragSample();
    engine::Vec2 ReleaseVelocity();
    engine::Vec2 Coast();

    bool trackingDrag = false;
    std::vector<DragSample> dragSamples;
};

} // namespace qeld
