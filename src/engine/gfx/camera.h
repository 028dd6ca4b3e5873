#pragma once

#include "engine/gfx/camera_shot.h"
#include "engine/scene/component.h"

namespace qeld::engine {

// Draws the world from its object's position, each frame in which it is active and enabled.
// Cameras with a target render first. Of those without, the one enabled last fills the screen.
class Camera : public Component, public CameraSettings {
public:
    // As the camera stands now. Its size is the target's or the screen's, before the render scale.
    View CurrentView() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace qeld::engine
