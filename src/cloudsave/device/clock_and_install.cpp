/*
 * Provides a clock that is moved by hand and the id that marks an install. The file-backed
 * identity settles its id once, from memory, else from its file, else by creating one, and keeps
 * that answer for the rest of the run. The work happens on whichever thread calls Id first, or
 * ahead of time on a worker through ReadAsync; both paths meet at the mutex in the shared state.
 */
#include "cloudsave/device/clock_and_install.h"

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "engine/base/text/strings.h"

namespace qeld::cloudsave {
namespace {

constexpr std::int64_t FIRST_OF_2026_TICKS = 639'028'224'000'000'000;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

engine::Task<> Done() {
    co_return;
}

} // namespace

engine::Path CloudSaveRootFolder() {
    return engine::FileSystem::DataFolder() / "ivro.mobile.cloudsave";
}

ManualCloudSaveClock::ManualCloudSaveClock(std::optional<engine::UtcTime> start)
    : now(start.value_or(engine::UtcTime{FIRST_OF_2026_TICKS})) {}

void ManualCloudSaveClock::Advance(double seconds) {
    // The cast drops any fraction of a tick, and negative seconds move the clock back.
    now.ticks += static_cast<std::int64_t>(seconds * engine::UtcTime::TICKS_PER_SECOND);
}

engine::Task<> FixedCloudSaveInstallIdentity::ReadAsync() {
    return Done();
}

FileCloudSaveInstallIdentity::FileCloudSaveInstallIdentity(engine::Path root,
                                                           std::function<std::string()> platformName)
    : platformName(std::move(platformName)) {
    shared->file = std::move(root) / FILE_NAME;
}

std::string FileCloudSaveInstallIdentity::ReadOrCreate(Shared& state) {
    // Held across the file access too, so two threads asking at once cannot create two different
    // ids.
    const std::scoped_lock lock(state.mutex);
    if (state.id)
        return *state.id;
    try {
        if (engine::FileSystem::FileExists(state.file)) {
            const std::string content = engine::FileSystem::ReadText(state.file);
            const std::string_view text = engine::Trim(content);
            // A file with nothing but whitespace counts as missing and is overwritten below.
            if (!text.empty())
                return *(state.id = std::string(text));
        }
        engine::FileSystem::CreateFolders(state.file.parent_path());
        const std::string id = engine::NewGuid();
        engine::FileSystem::WriteAtomically(state.file, std::string(BYTE_ORDER_MARK) + id);
        return *(state.id = id);
    } catch (const std::exception& failure) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud save install id could not be stored, so saves written in this "
            "session may later read as another device's: {}. Check that the app's storage is writable.",
            failure.what());
        // Cached like a stored id, so the storage is not tried again during this run.
        return *(state.id = engine::NewGuid());
    }
}

std::string FileCloudSaveInstallIdentity::Id() {
    return ReadOrCreate(*shared);
}

std::string FileCloudSaveInstallIdentity::DeviceName() {
    if (!deviceName) {
        std::string name = platformName ? platformName() : std::string();
        deviceName = name == "n/a" ? std::string() : std::move(name);
    }
    return *deviceName;
}

// Takes both pointers by value, so the state and the gate outlive the identity if it is destroyed
// during the read.
engine::Task<> FileCloudSaveInstallIdentity::Read(std::shared_ptr<Shared> state,
                                                  std::shared_ptr<CloudSaveReadGate> gate) {
    try {
        co_await engine::RunOnWorker([state] { return ReadOrCreate(*state); });
    } catch (const std::exception&) {
        // ReadOrCreate answers an id for this run whatever fails.
    }
    gate->Open();
}

engine::Task<> FileCloudSaveInstallIdentity::ReadAsync() {
    if (!gate->IsOpen() && !readStarted) {
        readStarted = true;
        // Asked here so that the platform callback runs on the caller's thread, not on the worker.
        DeviceName();
        Read(shared, gate);
    }
    return gate->WaitAsync();
}

} // namespace qeld::cloudsave
