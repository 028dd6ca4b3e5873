#include "app/boot_scene.h"

#include "cloud/cloud_save_bridge.h"
#include "cloud/conflict_screen.h"
#include "cloudsave/sync/sync_trace.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "menus/loading_scene.h"
#include "ui/widgets/templates.h"

namespace qeld {

void BootSceneController::OnCreated() {
    LoadingSceneController::LoadAsBackdrop();
}

// The switch comes at the end of a frame, so the backdrop stays on the screen while the game is built.
// Without a cloud save service that is the first frame, as it always was.
void BootSceneController::Start() {
    if (!cloud.HasService()) {
        engine::World::Inst()->LoadScene(LoadingSceneController::MAIN_SCENE);
        return;
    }
    // Cleared when the scene leaves or goes, so the picker never outlives it.
    cloud.SetBootPicker([this](cloudsave::SharedConflict conflict, engine::CancellationToken token) {
        return ShowPickerAsync(std::move(conflict), std::move(token));
    });
    BootAsync();
}

void BootSceneController::OnDestroy() {
    cloud.SetBootPicker(nullptr);
}

engine::Task<> BootSceneController::BootAsync() {
    try {
        const CloudSaveBridge::SyncResult result =
            co_await cloud.BootAsync(cloud.TimeLimitSeconds(), savesAtStart);
        engine::LogInfo("Cloud save: boot sync {}", NameOf(result.Outcome));
    } catch (const std::exception& error) {
        engine::LogError(
            "Cloud save: the boot's sync threw, the game starts on the saves on this device: {}: {}",
            cloudsave::NameOfException(error), error.what());
    }
    LoadMainAsync();
}

// A downloaded save still being written holds the game back until it is whole.
engine::Task<> BootSceneController::LoadMainAsync() {
    if (std::exchange(leaving, true))
        co_return;
    cloud.SetBootPicker(nullptr);
    while (cloud.IsApplyingCloudSave())
        co_await engine::NextFrame();
    engine::World::Inst()->LoadScene(LoadingSceneController::MAIN_SCENE);
}

engine::Task<cloudsave::SharedSave> BootSceneController::ShowPickerAsync(cloudsave::SharedConflict conflict,
                                                                         engine::CancellationToken token) {
    if (leaving)
        co_return nullptr;
    if (!conflictScreen)
        conflictScreen = &AddPortCanvas(Owner(), "ConflictScreen", style::PANEL_ORDER).Add<ConflictScreen>();
    co_return co_await conflictScreen->ChooseAsync(std::move(conflict), std::move(token));
}

} // namespace qeld
