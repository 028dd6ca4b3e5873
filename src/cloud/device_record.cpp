/*
 * Turns the small record of cloud saving into JSON text and back, and keeps it in a file under the
 * data folder. A std::exception while reading gives a default record, and one while writing gives
 * false. Queued writes share one DeviceRecordWrites: Write leaves the newest record in `owed`, and
 * a single WriteOwedAsync loop takes it out, writes it through RunBridgeWork and goes on until
 * nothing is owed.
 */
#include "cloud/device_record.h"

#include "engine/base/files/json.h"
#include "engine/base/files/json_view.h"
#include "engine/base/log.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::FileSystem;

// 9999-12-31 23:59:59.9999999, the last tick that a date can show.
constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
// A disk that refused the record may take it a little later.
constexpr double FIRST_RETRY_SECONDS = 5;
constexpr double LONGEST_RETRY_SECONDS = 60;

} // namespace

std::optional<std::string> DeviceRecord::BundleLastSeen() const {
    if (!bundleLastSeen || bundleLastSeen->empty())
        return std::nullopt;
    return bundleLastSeen;
}

std::optional<engine::UtcTime> DeviceRecord::LastSyncedUtc() const {
    if (lastSyncedUtcTicks <= 0 || lastSyncedUtcTicks > MAX_TICKS)
        return std::nullopt;
    return engine::UtcTime{lastSyncedUtcTicks};
}

std::string DeviceRecord::ToText() const {
    // An absent text is stored as "", so the file cannot tell it from an empty one;
    // BundleLastSeen() folds both into none.
    return engine::Json(engine::Json::Object{
                            {"bundleLastSeen", bundleLastSeen.value_or("")},
                            {"lastSyncOutcome", lastSyncOutcome.value_or("")},
                            {"lastSyncedUtcTicks", lastSyncedUtcTicks},
                            {"movedForASignOut", movedForASignOut},
                        })
        .ToText();
}

DeviceRecord DeviceRecord::FromText(std::string_view text) {
    const engine::JsonView view = engine::JsonView::Parse(text, std::string(FILE_NAME));
    DeviceRecord record;
    if (!view.IsObject())
        return record;
    view.Read("bundleLastSeen", record.bundleLastSeen);
    view.Read("lastSyncOutcome", record.lastSyncOutcome);
    view.Read("lastSyncedUtcTicks", record.lastSyncedUtcTicks);
    view.Read("movedForASignOut", record.movedForASignOut);
    return record;
}

DeviceRecord DeviceRecord::ReadFrom(const engine::Path& dataFolder) {
    try {
        const engine::Path path = PathIn(dataFolder);
        return FileSystem::FileExists(path) ? FromText(FileSystem::ReadText(path)) : DeviceRecord{};
    } catch (const std::exception& error) {
        engine::LogWarning("Cloud save: the record on this device cannot be read, so it starts empty: {}",
                           error.what());
        return {};
    }
}

bool DeviceRecord::WriteTo(const engine::Path& dataFolder) const {
    try {
        const engine::Path path = PathIn(dataFolder);
        // += changes its left side, so it works on a copy: `path` stays "CloudSave.json" while the
        // second argument becomes "CloudSave.json.new".
        FileSystem::WriteReplacing(path, engine::Path(path) += ".new", ToText());
        return true;
    } catch (const std::exception& error) {
        engine::LogWarning("Cloud save: the record on this device was not written: {}", error.what());
        return false;
    }
}

void DeviceRecordWrites::Write(const std::shared_ptr<DeviceRecordWrites>& writes, DeviceRecord record,
                               engine::Path dataFolder, CloudBridgeWork work) {
    writes->owed = std::move(record);
    writes->dataFolder = std::move(dataFolder);
    writes->work = std::move(work);
    // A loop already under way picks up the new `owed`, folder and work by itself; starting a
    // second would put two writes on the same file at once.
    if (std::exchange(writes->writing, true))
        return;
    WriteOwedAsync(writes);
}

engine::Task<> DeviceRecordWrites::WriteOwedAsync(std::shared_ptr<DeviceRecordWrites> writes) {
    for (double wait = FIRST_RETRY_SECONDS; writes->owed;) {
        // Emptying `owed` before the write means that a value found there afterwards can only be a
        // newer record left by Write.
        DeviceRecord next = *std::exchange(writes->owed, std::nullopt);
        // The lambda holds its own copies of record and folder, since Write may replace the shared
        // ones while it runs.
        const bool written = co_await RunBridgeWork(
            writes->work, [next, folder = writes->dataFolder] { return next.WriteTo(folder); });
        // A record that did not reach the disk is written again after a while, unless a newer one came.
        if (!written && !writes->owed) {
            co_await writes->work.Delay(wait);
            // Waits grow 5, 10, 20, 40 and then stay at 60 seconds.
            wait = std::min(wait * 2, LONGEST_RETRY_SECONDS);
            // Write may have left a newer record during the delay, and that one must win over the
            // record that failed.
            if (!writes->owed)
                writes->owed = std::move(next);
        }
    }
    // Nothing suspends between the last look at `owed` and this line, so a Write on the same
    // thread cannot leave a record that no loop picks up.
    writes->writing = false;
}

} // namespace qeld
