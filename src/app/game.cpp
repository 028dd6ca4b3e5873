#include "app/game.h"

#include "app/main_scene.h"
#include "engine/scene/world.h"

namespace qeld {

void StartGame(engine::World& world) {
    world.RegisterScene("MainScene", BuildMainScene);
    world.LoadScene("MainScene");
}

} // namespace qeld
