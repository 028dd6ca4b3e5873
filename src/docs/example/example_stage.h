#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace qeld::engine {
class Camera;
}

namespace qeld {

class CodeExample;
class UISim;
class Workspace;

// What the examples of all pages share: one small farm and its camera, which they take in turns.
class ExampleStage : public engine::Component {
public:
    // All three live as long as the scene.
    ExampleStage(UISim& farm, engine::Camera& camera, Workspace& workspace)
        : farm(farm), camera(camera), workspace(workspace) {}

    UISim& farm;
    engine::Camera& camera;
    Workspace& workspace;

    // The one that took the farm last. It keeps it after its run, until its page goes.
    engine::Ref<CodeExample> activeExample;
};

} // namespace qeld
