#pragma once

#include "engine/base/files/file_system.h"
#include "engine/base/utc_time.h"
#include "engine/scene/task.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a set of saves holds, for the cloud screens: this device's slots on the cloud save view, and the
// slots of each competing version on the conflict screen. A reading never fails: a source that cannot be
// read gives an unreadable reading, and the screens say so.
//
// The readings touch only files and their arguments, so they run on a worker. The active slot and the
// unlock catalogue are taken on the main thread first, since the catalogue may load content tables.
namespace qeld {

class UnlockCatalog;

struct SaveSummary {
    std::string Name;
    int Unlocks = 0;
    int Hats = 0;
    // The save that the game runs on, or would run on once this version is applied.
    bool IsActive = false;

    bool operator==(const SaveSummary&) const = default;
};

struct SavesReading {
    bool Readable = false;
    std::vector<SaveSummary> Saves;
    int BestUnlocks = 0;
    // The newest write of the saves on this device; none for a bundle.
    std::optional<engine::UtcTime> SavedUtc;

    static SavesReading Unreadable() { return {}; }
};

struct BundleInspection {
    std::vector<std::string> names;
    int bestUnlocks = 0;
    bool readable = false;
};

SavesReading ReadThisDevice(const engine::Path& root, const std::string& activeSave,
                            const UnlockCatalog& catalog);
// Without a root, the active save is the one named, else the first.
SavesReading ReadVersion(std::span<const std::uint8_t> bundle, const engine::Path* root,
                         const std::string& activeSave, const UnlockCatalog& catalog);
// The names of the saves in a bundle, read without a device.
BundleInspection Inspect(std::span<const std::uint8_t> payload);

engine::Task<SavesReading> ReadThisDeviceAsync();
engine::Task<SavesReading> ReadVersionAsync(std::vector<std::uint8_t> bundle);

} // namespace qeld
