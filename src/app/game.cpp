#include "app/game.h"

#include "app/boot_scene.h"
#include "app/main_scene.h"
#include "app/run_state.h"
#include "app/wiring/code_editor.h"
#include "app/wiring/interface_services.h"
#include "engine/base/log.h"
#include "engine/host/runtime.h"
#include "engine/scene/world.h"
#include "menus/loading_scene.h"
#include "platform/platform_manager.h"
#include "render/camera/screen_awake.h"
#include "saves/files/saves_at_start.h"
#include "ui/theme/theme_manager.h"

#include <memory>

namespace qeld {

std::weak_ptr<RunState> StartGame(engine::Runtime& runtime) {
    engine::World& world = runtime.world;
    // The scenes' builders own the run's state, so that it outlives every object of the world.
    auto run = std::make_shared<RunState>();
    // Before the platform starts, which makes the cloud save service over these hooks.
    run->cloud.Register(run->cloudHooks);
    StartInterfaceServices(world.Persistent(), runtime.preferences, *run);
    // Before the boot's sync packs the saves, and before the farm is read.
    run->savesAtStart = OpenSavesAtStart(
        GameSaves(), PlatformManager::IsMobile() ? EUnreadableRecords::Recover : EUnreadableRecords::Leave);
    StyleCodeInTexts();
    ScreenAwake::KeepAwake();

    world.RegisterScene(BootSceneController::SCENE_NAME, [run](engine::Object& root) {
        root.Add<BootSceneController>(run->cloud, run->savesAtStart);
    });
    world.RegisterScene(LoadingSceneController::SCENE_NAME, [run](engine::Object& root) {
        root.CreateChild("ThemeManager").Add<ThemeManager>();
        root.Add<LoadingSceneController>(run->playOnArrival);
    });
    world.RegisterScene(LoadingSceneController::MAIN_SCENE, [run, &runtime](engine::Object& root) {
        BuildMainScene(root, *run, runtime.preferences);
    });
    world.LoadScene(BootSceneController::SCENE_NAME);
    return run;
}

} // namespace qeld
