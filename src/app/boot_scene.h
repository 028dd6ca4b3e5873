#pragma once

#include "engine/scene/component.h"

namespace qeld {

// The first scene: it puts the loading backdrop on the screen and then lets the game in.
class BootSceneController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Boot";

private:
    void OnCreated() override;
    void Start() override;
};

} // namespace qeld
