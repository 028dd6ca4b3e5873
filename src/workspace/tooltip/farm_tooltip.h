#pragma once

#include "engine/base/math/math.h"
#include "engine/scene/component.h"

namespace qeld {

namespace engine {
class Camera;
}

class Tooltip;
class Workspace;
struct FarmPointer;

// Tells the farm where the player points, and shows what it answers about the block there.
class FarmTooltip : public engine::Component {
public:
    // The local space of `sceneScaler` is farm space.
    FarmTooltip(Tooltip& tooltip, const Workspace& workspace, const engine::Camera& camera,
                const engine::Object& sceneScaler)
        : tooltip(tooltip), workspace(workspace), camera(camera), sceneScaler(sceneScaler) {}

protected:
    void Update() override;

private:
    FarmPointer ReadPointer() const;

    Tooltip& tooltip;
    const Workspace& workspace;
    const engine::Camera& camera;
    const engine::Object& sceneScaler;
    // Where the pointer was while a screen covered the farm. It points at no block until it has moved on, or
    // the press on Play would end in a tooltip.
    std::optional<engine::Vec2> coveredAt;
};

} // namespace qeld
