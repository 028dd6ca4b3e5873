#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace qeld {

namespace engine {
class CanvasGroup;
}

// The scene "Loading": a title and a gear on the sky. Beside the boot scene it is only a backdrop. Loaded
// alone, as when the player switches saves, it loads the game anew and sends it straight into play.
class LoadingSceneController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Loading";
    static constexpr const char* MAIN_SCENE = "MainScene";

    // Loaded alone, it sets `playOnArrival` for the game that it loads.
    explicit LoadingSceneController(bool& playOnArrival) : playOnArrival(playOnArrival) {}

    static void LoadAsBackdrop();

    // The least time that the title and gear stand on the screen, in real seconds. None: the game comes in
    // the moment it is built, for a player who switches saves wants to play, not to watch a gear.
    static constexpr float MinDisplaySeconds() { return 0; }

private:
    void OnCreated() override;
    void Start() override;
    // A popup or a full-screen view over the loading scene hides the title and gear.
    void LateUpdate() override;
    void OnDisable() override;

    engine::Task<> SwitchToGame();

    bool& playOnArrival;
    engine::Ref<engine::CanvasGroup> titleAndGear;
    engine::Ref<engine::CanvasGroup> namedTitleAndGear;
};

} // namespace qeld
