#pragma once

#include "cloudsave/device/document_lock.h"
#include "engine/base/files/file_system.h"
#include "engine/base/utc_time.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

// The clock of a cloud save service, and the identity that marks this install's uploads.
namespace qeld::cloudsave {

class ICloudSaveClock {
public:
    virtual ~ICloudSaveClock() = default;
    virtual engine::UtcTime UtcNow() = 0;
};

class SystemCloudSaveClock final : public ICloudSaveClock {
public:
    engine::UtcTime UtcNow() override { return engine::UtcTime::Now(); }
};

// Moves only when told to, so that a seeded run replays exactly.
class ManualCloudSaveClock final : public ICloudSaveClock {
public:
    // 2026-01-01 00:00:00 UTC unless told otherwise.
    explicit ManualCloudSaveClock(std::optional<engine::UtcTime> start = {});

    engine::UtcTime UtcNow() override { return now; }
    void SetUtcNow(engine::UtcTime time) { now = time; }
    void Advance(double seconds);

private:
    engine::UtcTime now;
};

class ICloudSaveInstallIdentity {
public:
    virtual ~ICloudSaveInstallIdentity() = default;

    // Written into every envelope header, and compared with those of cloud versions.
    virtual std::string Id() = 0;
    // "" when the platform names none.
    virtual std::string DeviceName() = 0;
    // Completes once both answer without touching storage.
    virtual engine::Task<> ReadAsync() = 0;
};

// A fixed id and name, for the development install and the simulation.
class FixedCloudSaveInstallIdentity final : public ICloudSaveInstallIdentity {
public:
    FixedCloudSaveInstallIdentity(std::string id, std::string deviceName)
        : id(std::move(id)), deviceName(std::move(deviceName)) {}

    std::string Id() override { return id; }
    std::string DeviceName() override { return deviceName; }
    engine::Task<> ReadAsync() override;

private:
    const std::string id;
    const std::string deviceName;
};

// The id in the file "installid" of the library's root folder, one for every document of the install:
// 32 lower-case hexadecimal digits after a UTF-8 byte order mark. It is read or created once, under a lock,
// whichever thread asks first; a storage that refuses the file gives an id for this run only.
class FileCloudSaveInstallIdentity final : public ICloudSaveInstallIdentity {
public:
    static constexpr std::string_view FILE_NAME = "installid";

    // `platformName` answers the device's name on the thread that asks, "n/a" or "" for none.
    FileCloudSaveInstallIdentity(engine::Path root, std::function<std::string()> platformName);

    std::string Id() override;
    std::string DeviceName() override;
    engine::Task<> ReadAsync() override;

private:
    struct Shared {
        std::mutex mutex;
        std::optional<std::string> id;
        engine::Path file;
    };

    static std::string ReadOrCreate(Shared& shared);
    static engine::Task<> Read(std::shared_ptr<Shared> shared, std::shared_ptr<CloudSaveReadGate> gate);

    const std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    const std::function<std::string()> platformName;
    std::optional<std::string> deviceName;
    const std::shared_ptr<CloudSaveReadGate> gate = std::make_shared<CloudSaveReadGate>();
    bool readStarted = false;
};

// The data folder joined with "ivro.mobile.cloudsave".
engine::Path CloudSaveRootFolder();

} // namespace qeld::cloudsave
