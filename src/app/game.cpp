#include "app/game.h"

#include "app/code_editor.h"
#include "app/interface_services.h"
#include "app/main_scene.h"
#include "engine/scene/world.h"
#include "sim/achievements.h"
#include "render/camera/screen_awake.h"
#include "render/camera/shader_grading.h"
#include "render/world_visibility.h"

namespace qeld {

void StartGame(engine::World& world) {
    Achievements::ResetStatics();
    StartInterfaceServices(world.Persistent());
    StyleCodeInTexts();
    ScreenAwake::KeepAwake();
    ShaderGrading::ResetStatics();
    WorldVisibility::WorldHidden = false;
    world.RegisterScene("MainScene", BuildMainScene);
    world.LoadScene("MainScene");
}

} // namespace qeld
