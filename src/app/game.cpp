#include "app/game.h"

#include "app/boot_scene.h"
#include "app/main_scene.h"
#include "app/wiring/code_editor.h"
#include "app/wiring/interface_services.h"
#include "engine/host/runtime.h"
#include "engine/scene/world.h"
#include "keyboard/widget/keyboard.h"
#include "menus/loading_scene.h"
#include "render/camera/screen_awake.h"
#include "render/camera/shader_grading.h"
#include "render/world_visibility.h"
#include "saves/tutorial_progress.h"
#include "sim/achievements.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

void BuildLoadingScene(engine::Object& root) {
    root.CreateChild("ThemeManager").Add<ThemeManager>();
    root.Add<LoadingSceneController>();
}

} // namespace

void StartGame(engine::Runtime& runtime) {
    engine::World& world = runtime.world;
    Achievements::ResetStatics();
    StartInterfaceServices(world.Persistent(), runtime.preferences);
    StyleCodeInTexts();
    ScreenAwake::KeepAwake();
    ShaderGrading::ResetStatics();
    WorldVisibility::WorldHidden = false;
    TutorialProgress::ResetStatics();
    Keyboard::ResetStatics();
    LoadingSceneController::ResetStatics();

    world.RegisterScene(BootSceneController::SCENE_NAME,
                        [](engine::Object& root) { root.Add<BootSceneController>(); });
    world.RegisterScene(LoadingSceneController::SCENE_NAME, BuildLoadingScene);
    world.RegisterScene(LoadingSceneController::MAIN_SCENE, BuildMainScene);
    world.LoadScene(BootSceneController::SCENE_NAME);
}

} // namespace qeld
