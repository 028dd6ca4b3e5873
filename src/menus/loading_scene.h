#pragma once

#include "engine/scene/component.h"

namespace qeld {

// The scene "Loading": a title and a gear on the sky. Beside the boot scene it is only a backdrop. Loaded
// alone, as when the player switches saves, it loads the game anew and sends it straight into play.
class LoadingSceneController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Loading";
    static constexpr const char* MAIN_SCENE = "MainScene";

    // Loaded alone, it sets `playOnArrival` for the game that it loads.
    explicit LoadingSceneController(bool& playOnArrival) : playOnArrival(playOnArrival) {}

    static void LoadAsBackdrop();

private:
    void OnCreated() override;
    void Start() override;

    bool& playOnArrival;
};

} // namespace qeld
