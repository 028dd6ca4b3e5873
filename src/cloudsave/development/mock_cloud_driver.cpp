/*
 * Lets a caller set up and inspect what a mock cloud holds for one document and player. Changes go
 * straight into the shared storage and are then flushed in the background, one flush after
 * another. A driver either belongs to a store, which supplies its address and session, or comes
 * from MockCloud without one and derives the address from a player id; the cloud shape and change
 * notices work only on the first kind. MockInstall plays the device side, with a fixed identity
 * and local copies held in memory.
 */
#include "cloudsave/development/mock_cloud_driver.h"

#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "engine/base/crypto.h"

#include <fmt/format.h>

#include <stdexcept>

namespace qeld::cloudsave {
namespace {

// Ends in a space because RequireStore appends the caller's advice to it.
constexpr std::string_view NO_SESSION =
    "This driver came from a MockCloud, which plays no session: a player signs in on an install, and no "
    "service owns this driver. ";

// Wraps a payload as if another install had uploaded it. Every version made here carries the same
// foreign install id, whatever its device name, and one time serves as both the written and the
// modified time. The hash is taken from the payload itself, so equal bytes count as the same save.
CloudStoreVersion Placed(const SharedBytes& payload, engine::UtcTime modifiedUtc, std::string deviceName,
                         CloudSaveHints hints, std::optional<engine::UtcTime> playthroughStartedUtc,
                         std::int32_t saveVersion) {
    const CloudSaveEnvelopeHeader header{
        .installId = std::string(MockCloudStoreDriver::FOREIGN_INSTALL_ID),
        .deviceName = std::move(deviceName),
        .writtenAtUtc = modifiedUtc,
        .payloadHash = PayloadHashOf(payload),
        .hints = std::move(hints),
        .playthroughStartedUtc = playthroughStartedUtc,
        .saveVersion = saveVersion,
    };
    return {Share(envelope::Wrap(payload, header)), modifiedUtc, {}};
}

} // namespace

// A null store is allowed and marks a driver without a session; a null cloud is not. The store is
// a plain pointer and must outlive the calls that use it.
MockCloudStoreDriver::MockCloudStoreDriver(MockCloudSaveStore* store,
                                           std::shared_ptr<IMockCloudStorage> cloud, std::string documentName,
                                           std::string playerId)
    : store(store),
      cloud(cloud ? std::move(cloud) : throw ArgumentError::Missing("cloud")),
      documentName(std::move(documentName)),
      playerId(std::move(playerId)) {}

// Worked out at each call, not cached. Without a store, a player id that yields no key falls back
// to the bare document name.
std::string MockCloudStoreDriver::Addressed() const {
    if (store)
        return store->AddressedName(documentName);
    const std::optional<std::string> key = players::KeyOf(playerId);
    return key ? players::SavedGameName(documentName, *key) : documentName;
}

// Guards the calls that need a session. The text passed in completes the error message by telling
// the caller which driver to use instead.
MockCloudSaveStore& MockCloudStoreDriver::RequireStore(std::string_view callThis) const {
    if (!store)
        throw std::logic_error(std::string(NO_SESSION) + std::string(callThis));
    return *store;
}

MockCloudShape MockCloudStoreDriver::CloudShape() const {
    return RequireStore("Call this on the driver OnDriverReady hands over.").cloudShape;
}

void MockCloudStoreDriver::SetCloudShape(MockCloudShape shape) {
    RequireStore("Call this on the driver OnDriverReady hands over.").cloudShape = shape;
}

// Only sends the notice and leaves the cloud's content alone. Seeding or adding a version does not
// send it, so a test that wants the service to react calls this afterwards. The name comes from
// NotifiedName, not from the address used for storage.
void MockCloudStoreDriver::RaiseRemoteChanged() {
    MockCloudSaveStore& owner = RequireStore(
        "Call this on the driver OnDriverReady hands over, which tells the service it came from.");
    owner.RaiseRemoteChanged({owner.NotifiedName(documentName)});
}

// Starts writing out without waiting for the end. While a flush is running, the next one is
// chained behind it, so two seeds in quick succession do not flush at the same time.
void MockCloudStoreDriver::Flush() {
    // The chained coroutine takes its values as parameters, not captures. Parameters are copied
    // into the coroutine frame, while captures would sit in the temporary lambda and be gone when
    // it resumes. The address is also fixed at the time of the call.
    if (!flush.IsRunning())
        flush = cloud->FlushAsync(Addressed());
    else
        flush = [](std::shared_ptr<IMockCloudStorage> cloud, engine::Task<> previous,
                   std::string name) -> engine::Task<> {
            co_await previous;
            co_await cloud->FlushAsync(name);
        }(cloud, flush, Addressed());
}

// Replaces everything stored under the address with this single version, so conflicting versions
// added earlier disappear. Both checks run before the write, and a rejected call leaves the cloud
// as it was.
void MockCloudStoreDriver::SeedRemote(const SharedBytes& payload, engine::UtcTime modifiedUtc,
                                      std::string deviceName, std::int32_t saveVersion, CloudSaveHints hints,
                                      std::optional<engine::UtcTime> playthroughStartedUtc) {
    if (!payload)
        throw ArgumentError::Missing("bytes");
    if (saveVersion < 0)
        throw ArgumentError(
            "saveVersion",
            fmt::format("The save version is {0}. A build of the game writes 0 or more.", saveVersion));
    cloud->Write(Addressed(), {Placed(payload, modifiedUtc, std::move(deviceName), std::move(hints),
                                      playthroughStartedUtc, saveVersion)});
    Flush();
}

// Appends to what is stored, so one seed and one call here leave two versions, the seeded one
// first. On an empty cloud the result is a single version and thus no conflict. The bytes must
// differ as well, because the reconciler counts distinct hashes, not entries. The save version is
// fixed at 0.
void MockCloudStoreDriver::AddConflictingVersion(const SharedBytes& payload, engine::UtcTime modifiedUtc,
                                                 std::string deviceName, CloudSaveHints hints,
                                                 std::optional<engine::UtcTime> playthroughStartedUtc) {
    if (!payload)
        throw ArgumentError::Missing("bytes");
    std::vector<CloudStoreVersion> versions = cloud->Read(Addressed());
    versions.push_back(
        Placed(payload, modifiedUtc, std::move(deviceName), std::move(hints), playthroughStartedUtc, 0));
    cloud->Write(Addressed(), std::move(versions));
    Flush();
}

// Opens each stored envelope and returns its payload with metadata. The timestamp is the store's
// modified time, not the written time in the header. Saves are marked as not from this install
// even if the session uploaded them, and an absent device name or hash becomes an empty string.
std::vector<ConflictingSave> MockCloudStoreDriver::Snapshot() const {
    std::vector<ConflictingSave> saves;
    for (const CloudStoreVersion& version : cloud->Read(Addressed())) {
        CloudSaveEnvelope opened = envelope::Unwrap(View(version.bytes));
        saves.emplace_back(opened.payload, CloudSaveMetadata{
                                               .origin = CloudSaveOrigin::Cloud,
                                               .timestampUtc = version.modifiedUtc,
                                               .deviceName = opened.header.deviceName.value_or(""),
                                               .isFromThisInstall = false,
                                               .hints = opened.header.hints,
                                               .payloadHash = opened.header.payloadHash.value_or(""),
                                               .playthroughStartedUtc = opened.header.playthroughStartedUtc,
                                               .saveVersion = opened.header.saveVersion,
                                           });
    }
    return saves;
}

void MockCloudStoreDriver::EmptyCloud() {
    cloud->Remove(Addressed());
    Flush();
}

std::optional<std::string> MockCloudStoreDriver::CopyKeyFor(std::string_view playerId) {
    return players::KeyOf(playerId);
}

// The driver shares this cloud's storage, so its writes are seen by whatever else runs on the same
// storage. The document name and player id are all that picks the save it reaches, hence neither
// may be empty.
MockCloudStoreDriver MockCloud::DriverFor(const std::string& documentName, std::string playerId) {
    if (documentName.empty())
        throw ArgumentError("documentName",
                            "The document name is empty on this platform. Pass the PlatformId "
                            "the document's configuration was built with.");
    if (playerId.empty())
        throw ArgumentError("playerId", "The player id is empty. Pass the id a mock sign-in plays, the one "
                                        "MockSignIn.PlayerId names.");
    return MockCloudStoreDriver(nullptr, storage, documentName, std::move(playerId));
}

// Without an install id a new one is generated, so two such installs count as different devices
// even under the same name. The identity reads the member because the parameter has been moved
// from by then, which requires deviceName to stay declared before identity.
MockInstall::MockInstall(std::optional<std::string> deviceName, std::optional<std::string> installId)
    : deviceName(deviceName ? std::move(*deviceName)
                            : throw ArgumentError("deviceName",
                                                  "A mock install needs a device name, which a picker "
                                                  "shows beside its saves. Pass an empty string to play "
                                                  "a device the platform does not name.")),
      identity(std::make_shared<FixedCloudSaveInstallIdentity>(installId.value_or(engine::NewGuid()),
                                                               this->deviceName)) {}

// The first request for a name creates its storage and later ones return the same, so a service
// started again on this install finds its earlier local copy. The result refers into the install's
// own collection; copy the pointer to keep it longer than the install.
const std::shared_ptr<InMemoryCloudSaveLocalCopyStorage>&
MockInstall::LocalCopyFor(const std::string& documentName) {
    std::shared_ptr<InMemoryCloudSaveLocalCopyStorage>& copy = copies[documentName];
    if (!copy)
        copy = std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    return copy;
}

} // namespace qeld::cloudsave
