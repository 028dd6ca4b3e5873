#pragma once

#include "engine/scene/component.h"

namespace qeld {

// The scene "Loading": a title and a gear on the sky. Beside the boot scene it is only a backdrop. Loaded
// alone, as when the player switches saves, it loads the game anew and sends it straight into play.
class LoadingSceneController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Loading";
    static constexpr const char* MAIN_SCENE = "MainScene";

    static void LoadAsBackdrop();
    // True once, for the game that this scene has loaded.
    static bool ConsumePlayOnArrival() { return std::exchange(playOnArrival, false); }
    static void ResetStatics() { playOnArrival = false; }

private:
    void OnCreated() override;
    void Start() override;

    static inline bool playOnArrival = false;
};

} // namespace qeld
