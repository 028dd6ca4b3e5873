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
#include "render/camera/screen_awake.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "ui/theme/theme_manager.h"

#include <memory>

namespace qeld {

std::weak_ptr<RunState> StartGame(engine::Runtime& runtime) {
    engine::World& world = runtime.world;
    // Before anything reads a slot: a power cut may have stopped a download half-way through the slots.
    engine::CallLogged([] {
        if (DirectoryBundle::FinishInterruptedUnpack(SavesRoot()))
            engine::LogWarning("A download of the saves was cut short, and is now completed or undone.");
    });
    // The scenes' builders own the run's state, so that it outlives every object of the world.
    auto run = std::make_shared<RunState>();
    // Before the platform starts, which makes the cloud save service over these hooks.
    run->cloud.Register(run->cloudHooks);
    StartInterfaceServices(world.Persistent(), runtime.preferences, *run);
    StyleCodeInTexts();
    ScreenAwake::KeepAwake();

    world.RegisterScene(BootSceneController::SCENE_NAME,
                        [run](engine::Object& root) { root.Add<BootSceneController>(run->cloud); });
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
