#pragma once

#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/device/memory_storage.h"
#include "cloudsave/records/save_records.h"

#include <memory>
#include <optional>
#include <string>

// A developer's handle on one document of the development cloud: seed it with other devices' saves, add
// competing versions, raise a remote-change notice, read it back and see the service's latest report.
namespace qeld::cloudsave {

class MockCloudStoreDriver {
public:
    // The install id written into every version the driver places, so that no service takes them for its own.
    static constexpr std::string_view FOREIGN_INSTALL_ID = "mock-other-install";
    static constexpr std::string_view DEFAULT_PLAYER_ID = "mock-player";

    // Over a store, or, with none, over a shared cloud for one player.
    MockCloudStoreDriver(MockCloudSaveStore* store, std::shared_ptr<IMockCloudStorage> cloud,
                         std::string documentName, std::string playerId = {});

    const std::string& DocumentName() const { return documentName; }
    std::string Addressed() const;
    std::optional<engine::Path> Folder() const { return cloud->FolderFor(Addressed()); }
    bool SignedOutForCertain() const { return store && store->SignedOutForCertain(); }
    // True without a store, or when the store's options name a shared cloud.
    bool PlaysASharedCloud() const { return !store || store->Options().cloud; }
    MockCloudShape CloudShape() const;
    void SetCloudShape(MockCloudShape shape);
    void RaiseRemoteChanged();

    // Replaces every version of the document with one from another device.
    void SeedRemote(const SharedBytes& payload, engine::UtcTime modifiedUtc, std::string deviceName,
                    std::int32_t saveVersion = 0, CloudSaveHints hints = {},
                    std::optional<engine::UtcTime> playthroughStartedUtc = {});
    // Appends one version from another device after those already there.
    void AddConflictingVersion(const SharedBytes& payload, engine::UtcTime modifiedUtc,
                               std::string deviceName, CloudSaveHints hints = {},
                               std::optional<engine::UtcTime> playthroughStartedUtc = {});
    // The document's versions opened; an unreadable one throws.
    std::vector<ConflictingSave> Snapshot() const;
    engine::Task<> RefreshAsync() const { return cloud->RefreshAsync(Addressed()); }
    void EmptyCloud();

    // The name under which a device keeps that player's local copy.
    static std::optional<std::string> CopyKeyFor(std::string_view playerId);

private:
    MockCloudSaveStore& RequireStore(std::string_view callThis) const;
    void Flush();

    MockCloudSaveStore* const store;
    const std::shared_ptr<IMockCloudStorage> cloud;
    const std::string documentName;
    const std::string playerId;
    engine::Task<> flush;
};

// A cloud held in memory that several installs of one process share.
class MockCloud {
public:
    MockCloudStoreDriver
    DriverFor(const std::string& documentName,
              std::string playerId = std::string(MockCloudStoreDriver::DEFAULT_PLAYER_ID));

    const std::shared_ptr<IMockCloudStorage> storage = std::make_shared<InMemoryMockCloudStorage>();
};

// One simulated installation: its device name, its install identity and its local copies, held in memory.
class MockInstall {
public:
    // An empty name plays a device the platform does not name. No id means a new random one.
    explicit MockInstall(std::optional<std::string> deviceName, std::optional<std::string> installId = {});

    const std::string& DeviceName() const { return deviceName; }
    const std::shared_ptr<ICloudSaveInstallIdentity>& Identity() const { return identity; }
    // Made on first request, the same one afterwards.
    const std::shared_ptr<InMemoryCloudSaveLocalCopyStorage>& LocalCopyFor(const std::string& documentName);

private:
    const std::string deviceName;
    const std::shared_ptr<ICloudSaveInstallIdentity> identity;
    std::map<std::string, std::shared_ptr<InMemoryCloudSaveLocalCopyStorage>, std::less<>> copies;
};

} // namespace qeld::cloudsave
