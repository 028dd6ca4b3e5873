#pragma once

#include "engine/base/singleton.h"
#include "engine/scene/component.h"
#include "ui/input/gesture_recognizer.h"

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

protected:
    void Update() override;
    int ExecutionOrder() const override { return -90; }
};

// Marks a ray target, such as the surface that pans the workspace, that stands for the farm behind it: a
// touch on it is not over the interface.
class WorldSurface : public engine::Component {};

} // namespace qeld
