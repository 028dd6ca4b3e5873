#pragma once

#include "cloudsave/device/local_copy_storage.h"

#include <functional>
#include <map>

namespace qeld::cloudsave {

// The device storage of the development cloud and of the simulation: the same records in memory, with
// switches that fail the next operation of a kind and gates that hold reads or writes, so that a test can
// break the device at any step. Every read answers a copy and every write stores one. A kill of the app is
// played by dropping the service and starting a new one over this same storage, which plays the disk.
class InMemoryCloudSaveLocalCopyStorage final : public ICloudSaveLocalCopyStorage {
public:
    struct KeptSet {
        std::string name;
        std::vector<CloudStoreVersion> versions;
        // Skipped by reads and never cleared.
        bool unreadable = false;
    };

    engine::Task<std::optional<OwnerPointer>> ReadPointerAsync() override;
    engine::Task<> WritePointerAsync(OwnerPointer pointer) override;
    engine::Task<std::optional<LocalCopy>> ReadAsync(std::optional<std::string> playerKey) override;
    engine::Task<> WriteAsync(std::optional<std::string> playerKey, LocalCopy copy) override;
    engine::Task<> EmptyAsync(std::optional<std::string> playerKey) override;
    engine::Task<std::optional<KeptVersions>> ReadKeptAsync(std::string playerKey) override;
    engine::Task<std::string> AddKeptAsync(std::string playerKey,
                                           std::vector<CloudStoreVersion> versions) override;
    engine::Task<> ClearKeptAsync(std::string playerKey, std::vector<std::string> sets) override;

    void KeepUnreadable(const std::string& playerKey);
    bool HoldsUnreadableKept(const std::string& playerKey) const;

    void HoldReads() { readsHeld = true; }
    void ReleaseReads() { readsHeld = false; }
    void HoldWrites() { writesHeld = true; }
    void ReleaseWrites() { writesHeld = false; }

    // The copy of the pointer's owner, or the signed-out one without a pointer.
    std::optional<LocalCopy> Stored() const;
    std::optional<LocalCopy> CopyOf(const std::optional<std::string>& playerKey) const;
    // A new storage with the pointer and every local copy, but no kept sets.
    std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> CloneTheDevice() const;

    std::map<std::string, LocalCopy, std::less<>> copies;
    std::optional<OwnerPointer> pointer;
    // A copy of the earlier layout, filed at the next pointer read.
    std::optional<LocalCopy> legacy;
    std::map<std::string, std::vector<KeptSet>, std::less<>> kept;

    bool failNextRead = false;
    bool failNextWrite = false;
    bool failNextPointerWrite = false;
    bool failNextKeptRead = false;
    bool failNextKeptClear = false;
    int keptWritesToFail = 0;
    // A disk that lost the copy that waits for its upload, or that reads every copy as one the cloud agreed
    // on: faults that no service can mend, for a simulation to see what they cost.
    bool losesCopiesThatWait = false;
    bool readsEveryCopyAsAgreed = false;

    int readCount = 0;
    int writeCount = 0;
    int pointerWriteCount = 0;
    int keptWriteCount = 0;
    std::vector<std::string> writtenHashes;
    // Told of every pointer write, and whether the switch above failed it.
    std::function<void(const OwnerPointer& written, bool failed)> pointerWriteSeen;

private:
    static engine::Task<std::optional<LocalCopy>> Read(InMemoryCloudSaveLocalCopyStorage& self,
                                                       std::string key);
    static engine::Task<> Write(InMemoryCloudSaveLocalCopyStorage& self, std::string key, LocalCopy copy);

    bool readsHeld = false;
    bool writesHeld = false;
    int lastKeptSet = 0;
};

} // namespace qeld::cloudsave
