#pragma once

#include "cloudsave/records/conflict.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace qeld {

class CloudSaveBridge;
class ConflictScreen;
struct SavesAtStart;

// The first scene: it puts the loading backdrop on the screen, runs the boot's cloud sync within its time
// limit, so that a newer save from the cloud is in the slot folders before the game reads them, and then
// lets the game in. A conflict that the sync meets is shown on a conflict screen of its own.
class BootSceneController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Boot";

    BootSceneController(CloudSaveBridge& cloud, SavesAtStart& savesAtStart)
        : cloud(cloud), savesAtStart(savesAtStart) {}

    // None at once once the scene is leaving.
    engine::Task<cloudsave::SharedSave> ShowPickerAsync(cloudsave::SharedConflict conflict,
                                                        engine::CancellationToken token);
    bool IsLeaving() const { return leaving; }

private:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

    engine::Task<> BootAsync();
    engine::Task<> LoadMainAsync();

    CloudSaveBridge& cloud;
    SavesAtStart& savesAtStart;
    engine::Ref<ConflictScreen> conflictScreen;
    bool leaving = false;
};

} // namespace qeld
