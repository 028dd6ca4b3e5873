#pragma once

#include "engine/base/singleton.h"
#include "engine/scene/component.h"
#include "ui/input/gesture_recognizer.h"

#include <cstdint>

namespace qeld {

// The run's one gesture recogniser, fed at the start of every frame.
class TouchController : public engine::Component,
                        public engine::Singleton<TouchController>,
                        public GestureRecognizer {
public:
    TouchController();
    ~TouchController() override;

    // Keeps the current touch away from the farm and the workspace.
    void ClaimForUi();

    // Whether two fingers are down; false without a controller.
    static bool IsPinching();

    // A button has vibrated for the touch of this frame. A tooltip that opens under the same finger asks,
    // so that one touch never vibrates twice.
    void NotePressFelt();
    // -1 before the first.
    std::int64_t LastPressFeltFrame() const { return lastPressFeltFrame; }

protected:
    void Update() override;
    int ExecutionOrder() const override { return -90; }

private:
    std::int64_t lastPressFeltFrame = -1;
};

// Marks a ray target, such as the surface that pans the workspace, that stands for the farm behind it: a
// touch on it is not over the interface.
class WorldSurface : public engine::Component {};

} // namespace qeld
