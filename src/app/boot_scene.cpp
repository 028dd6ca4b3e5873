#include "app/boot_scene.h"

#include "engine/scene/world.h"
#include "menus/loading_scene.h"

namespace qeld {

void BootSceneController::OnCreated() {
    LoadingSceneController::LoadAsBackdrop();
}

// The switch comes at the end of this frame, so the backdrop stays on the screen while the game is built.
void BootSceneController::Start() {
    engine::World::Inst()->LoadScene(LoadingSceneController::MAIN_SCENE);
}

} // namespace qeld
