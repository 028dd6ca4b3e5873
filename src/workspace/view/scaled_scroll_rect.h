#pragma once

#include "ui/scroll/pinch_aware_scroll_rect.h"

namespace qeld {

class MainSim;

class CameraController;

// The workspace's scroll view. The camera sees the farm in perspective, so a drag that begins on the farm
// moves the view by whatever keeps the grabbed point under the pointer.
class ScaledScrollRect : public PinchAwareScrollRect {
public:
    ScaledScrollRect(const CameraController& camera, const MainSim& sim) : camera(camera), sim(sim) {}

protected:
    void BeginPointerDrag(engine::PointerEvent& event) override;
    void DragPointer(engine::PointerEvent& event) override;

private:
    const CameraController& camera;
    const MainSim& sim;
    // In the farm's own space, so that it stays true when the wheel zooms during the drag.
    std::optional<engine::Vec3> grabbed;
};

} // namespace qeld
