#pragma once

#include "cloud/cloud_bridge_work.h"
#include "engine/base/files/file_system.h"
#include "engine/base/utc_time.h"
#include "engine/scene/task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qeld {

// What this device remembers of cloud saving across runs, in "CloudSave.json" in the data folder: the last
// bundle it handed over or applied, how the last sync ended, when one last reached the cloud, and whether
// the last change of owner moved the player's saves aside for a sign-out.
//
//     {"bundleLastSeen":"…","lastSyncOutcome":"Pushed","lastSyncedUtcTicks":0,"movedForASignOut":false}
struct DeviceRecord {
    static constexpr std::string_view FILE_NAME = "CloudSave.json";

    std::optional<std::string> bundleLastSeen;
    std::optional<std::string> lastSyncOutcome;
    std::int64_t lastSyncedUtcTicks = 0;
    bool movedForASignOut = false;

    // An empty hash counts as none: a record written before any bundle was seen holds "".
    std::optional<std::string> BundleLastSeen() const;
    // None for no ticks, and for ticks past the last day of the year 9999 that a damaged file may hold.
    std::optional<engine::UtcTime> LastSyncedUtc() const;

    std::string ToText() const;
    // Members missing keep their defaults; text that is no record gives an empty one.
    static DeviceRecord FromText(std::string_view text);

    static engine::Path PathIn(const engine::Path& dataFolder) { return dataFolder / FILE_NAME; }
    // An unreadable record starts empty, with a warning.
    static DeviceRecord ReadFrom(const engine::Path& dataFolder);
    // An unwritable record is logged and answers false; the caller keeps its change in memory.
    [[nodiscard]] bool WriteTo(const engine::Path& dataFolder) const;

    bool operator==(const DeviceRecord&) const = default;
};

// Writes the record off the main thread, one write at a time; a change made while one runs is written
// after it, so the file always ends with the latest.
struct DeviceRecordWrites {
    std::optional<DeviceRecord> owed;
    engine::Path dataFolder;
    CloudBridgeWork work;
    bool writing = false;

    // Main thread only. Holds `writes` until the last owed record is on disk.
    static void Write(const std::shared_ptr<DeviceRecordWrites>& writes, DeviceRecord record,
                      engine::Path dataFolder, CloudBridgeWork work);

private:
    static engine::Task<> WriteOwedAsync(std::shared_ptr<DeviceRecordWrites> writes);
};

} // namespace qeld
