#pragma once

#include "cloudsave/device/document_lock.h"
#include "cloudsave/device/local_copy_storage.h"
#include "engine/base/ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Competing cloud versions written to the device before anything is decided, so that an app closed before
// the conflict rule answers loses none of them. Each read-and-add of kept sets, and each removal, runs
// alone, in the order it came. Failures of the device are logged and never stop a sync.
namespace qeld::cloudsave {

class CloudSaveKeptVersions final : public engine::Referable {
public:
    explicit CloudSaveKeptVersions(std::shared_ptr<ICloudSaveLocalCopyStorage> storage)
        : storage(std::move(storage)) {}

    // The payload hash in the version's envelope header, else the hash of the stored bytes, so that
    // unreadable versions are told apart by content.
    static std::string FingerprintOf(const CloudStoreVersion& version);
    // More than one version, and not all with the fingerprint of the first.
    static bool HoldsCompetingVersions(const std::vector<CloudStoreVersion>& versions);

    // The versions kept for the player, with the fetched ones not yet kept added as one new set. None
    // without a player. `refused` is called when the device could not keep them.
    engine::Task<std::optional<KeptVersions>>
    KeepCompetingVersionsAsync(std::vector<CloudStoreVersion> fetched, std::optional<std::string> playerKey,
                               std::function<void()> refused = {});
    // Removes the sets a sync read once it settled them; sets kept meanwhile stay for the next sync.
    engine::Task<> ForgetKeptVersionsAsync(std::optional<std::string> playerKey,
                                           std::optional<KeptVersions> kept);

    // Held by each read-and-add and each removal; a reader of the kept sets takes it too.
    CloudSaveDocumentLock& Lock() { return keptSets; }
    const CloudSaveDocumentLock& Lock() const { return keptSets; }

private:
    engine::Task<std::optional<KeptVersions>>
    KeepAfterTheSetsAlreadyKept(std::vector<CloudStoreVersion> fetched, std::string playerKey,
                                std::function<void()> refused);

    const std::shared_ptr<ICloudSaveLocalCopyStorage> storage;
    CloudSaveDocumentLock keptSets;
};

} // namespace qeld::cloudsave
