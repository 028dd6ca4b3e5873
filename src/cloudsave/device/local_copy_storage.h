#pragma once

#include "cloudsave/device/device_records.h"
#include "engine/scene/task.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld::cloudsave {

// Where a cloud save service keeps on the device what it must remember of its one document: the owner
// pointer, a local copy per player (and one for nobody signed in, under no key), and kept sets of cloud
// versions that a conflict left for a later decision. Every operation completes on the main thread; reads
// answer none for missing or unreadable data, writes fail with the storage's error.
class ICloudSaveLocalCopyStorage {
public:
    virtual ~ICloudSaveLocalCopyStorage() = default;

    virtual engine::Task<std::optional<OwnerPointer>> ReadPointerAsync() = 0;
    virtual engine::Task<> WritePointerAsync(OwnerPointer pointer) = 0;
    virtual engine::Task<std::optional<LocalCopy>> ReadAsync(std::optional<std::string> playerKey) = 0;
    // A copy without a payload is written with an empty one.
    virtual engine::Task<> WriteAsync(std::optional<std::string> playerKey, LocalCopy copy) = 0;
    virtual engine::Task<> EmptyAsync(std::optional<std::string> playerKey) = 0;
    // Every readable set of the player, in ascending order; none when none could be read.
    virtual engine::Task<std::optional<KeptVersions>> ReadKeptAsync(std::string playerKey) = 0;
    // Stores one new set and answers its name.
    virtual engine::Task<std::string> AddKeptAsync(std::string playerKey,
                                                   std::vector<CloudStoreVersion> versions) = 0;
    // Every name must be one of the player's sets, checked before anything is deleted.
    virtual engine::Task<> ClearKeptAsync(std::string playerKey, std::vector<std::string> sets) = 0;
};

} // namespace qeld::cloudsave
