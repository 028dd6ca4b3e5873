#pragma once

#include "cloudsave/records/conflict.h"
#include "engine/scene/task.h"

#include <functional>

namespace qeld {

// How the platform reaches the game's cloud code, filled by the game before the platform starts. Without
// a save-file writer no cloud save service is made; without a picker a conflict is left to the next rules.
struct CloudSaveHooks {
    using ConflictPicker = std::function<engine::Task<cloudsave::SharedSave>(
        cloudsave::SharedConflict conflict, engine::CancellationToken token)>;

    // Brings a save that a sync brought down into the game's save folders.
    cloudsave::SaveFileWriter saveFileWriter;
    ConflictPicker conflictPicker;
    // Runs as the app goes to the background, after the game saved.
    std::function<void()> handOverBeforeSleep;
};

} // namespace qeld
