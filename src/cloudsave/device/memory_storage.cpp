/*
 * Plays the device storage over plain maps, with a player's optional key turned into a map key by
 * KeyOf. Local copies go through the coroutines Read and Write, which wait at a gate first and
 * then meet the failure switches. The other operations do their work, or throw a simulated
 * failure, in the call itself and answer with a task that merely carries the result. As on disk, a
 * legacy copy is found by ReadAsync only after ReadPointerAsync has filed it.
 */
#include "cloudsave/device/memory_storage.h"

#include "engine/base/files/file_system.h"

#include <algorithm>

namespace qeld::cloudsave {
namespace {

std::string KeyOf(const std::optional<std::string>& playerKey) {
    return playerKey.value_or("");
}

// Fires a switch once.
bool Take(bool& armed) {
    return std::exchange(armed, false);
}

template <class T>
engine::Task<T> Answer(T value) {
    co_return value;
}

engine::Task<> Done() {
    co_return;
}

// Gives every version a buffer of its own and leaves its handle behind. It runs both when a set is
// added and when it is read, so the kept bytes are shared with neither the caller's versions nor
// an answer's.
std::vector<CloudStoreVersion> CopiedWithoutHandles(const std::vector<CloudStoreVersion>& versions) {
    std::vector<CloudStoreVersion> copies;
    for (const CloudStoreVersion& version : versions)
        copies.push_back({Share(ByteBuffer(View(version.bytes).begin(), View(version.bytes).end())),
                          version.modifiedUtc,
                          {}});
    return copies;
}

} // namespace

engine::Task<std::optional<OwnerPointer>> InMemoryCloudSaveLocalCopyStorage::ReadPointerAsync() {
    if (legacy) {
        if (!pointer)
            pointer = OwnerPointer{legacy->playerKey};
        const std::string key = KeyOf(legacy->playerKey);
        // A copy already held under that key wins, and the legacy one stays for a later pointer
        // read. When it does move, the plain-name mark is set first, while `legacy` still holds
        // the value.
        if (!copies.contains(key)) {
            legacy->agreedUnderThePlainName = legacy->syncedHash.has_value();
            copies[key] = *std::exchange(legacy, std::nullopt);
        }
    }
    return Answer(pointer);
}

engine::Task<> InMemoryCloudSaveLocalCopyStorage::WritePointerAsync(OwnerPointer written) {
    // The switch is taken before the observer runs, so the observer learns the outcome ahead of
    // the throw. A failed write leaves the pointer and its count as they were.
    const bool failed = Take(failNextPointerWrite);
    if (pointerWriteSeen)
        pointerWriteSeen(written, failed);
    if (failed)
        throw engine::IoError("Simulated owner pointer write failure.");
    pointer = written;
    ++pointerWriteCount;
    return Done();
}

engine::Task<std::optional<LocalCopy>>
InMemoryCloudSaveLocalCopyStorage::Read(InMemoryCloudSaveLocalCopyStorage& self, std::string key) {
    // A held read has not yet counted or used up `failNextRead`, and it answers the copy as it
    // stands at release, not at the call. `self` is a reference, so the storage must outlive the
    // task.
    co_await engine::WaitUntil([&self] { return !self.readsHeld; });
    ++self.readCount;
    if (Take(self.failNextRead))
        throw engine::IoError("Simulated local copy read failure.");
    // Both faults below alter only this answer: `copy` is separate from the map's entry, which
    // CopyOf still shows unchanged.
    std::optional<LocalCopy> copy = self.CopyOf(key);
    if (copy && copy->pendingPush && self.losesCopiesThatWait)
        co_return std::nullopt;
    if (copy && self.readsEveryCopyAsAgreed)
        copy->syncedHash = copy->payloadHash;
    co_return copy;
}

engine::Task<std::optional<LocalCopy>>
InMemoryCloudSaveLocalCopyStorage::ReadAsync(std::optional<std::string> key) {
    return Read(*this, KeyOf(key));
}

engine::Task<> InMemoryCloudSaveLocalCopyStorage::Write(InMemoryCloudSaveLocalCopyStorage& self,
                                                        std::string key, LocalCopy copy) {
    co_await engine::WaitUntil([&self] { return !self.writesHeld; });
    if (Take(self.failNextWrite))
        co_await engine::EndWith(
            std::make_exception_ptr(engine::IoError("Simulated local copy write failure.")));
    if (!copy.payload)
        copy.payload = Share({});
    // Recorded before the next line moves the copy away, which could leave its hash empty.
    self.writtenHashes.push_back(copy.payloadHash);
    self.copies[key] = std::move(copy);
    ++self.writeCount;
}

engine::Task<> InMemoryCloudSaveLocalCopyStorage::WriteAsync(std::optional<std::string> key, LocalCopy copy) {
    return Write(*this, KeyOf(key), std::move(copy));
}

engine::Task<> InMemoryCloudSaveLocalCopyStorage::EmptyAsync(std::optional<std::string> key) {
    copies.erase(KeyOf(key));
    return Done();
}

engine::Task<std::optional<KeptVersions>>
InMemoryCloudSaveLocalCopyStorage::ReadKeptAsync(std::string playerKey) {
    KeptVersions::RequirePlayerKey(playerKey);
    if (Take(failNextKeptRead))
        throw engine::IoError("Simulated kept versions read failure.");
    const auto found = kept.find(playerKey);
    KeptVersions answer;
    for (const KeptSet& set : found == kept.end() ? std::vector<KeptSet>() : found->second) {
        if (set.unreadable)
            continue;
        std::ranges::move(CopiedWithoutHandles(set.versions), std::back_inserter(answer.versions));
        answer.sets.push_back(set.name);
    }
    return Answer(answer.sets.empty() ? std::nullopt : std::optional(answer));
}

engine::Task<std::string>
InMemoryCloudSaveLocalCopyStorage::AddKeptAsync(std::string playerKey,
                                                std::vector<CloudStoreVersion> versions) {
    KeptVersions::RequirePlayerKey(playerKey);
    if (versions.empty())
        throw ArgumentError("versions", "A kept set holds at least one version.");
    // With the counter at 2, the next two calls fail and the third stores its set. A failed call
    // uses up no set number.
    if (keptWritesToFail > 0) {
        --keptWritesToFail;
        throw engine::IoError("Simulated kept versions write failure.");
    }
    std::string name = std::to_string(++lastKeptSet);
    kept[playerKey].push_back({name, CopiedWithoutHandles(versions), false});
    ++keptWriteCount;
    return Answer(std::move(name));
}

engine::Task<> InMemoryCloudSaveLocalCopyStorage::ClearKeptAsync(std::string playerKey,
                                                                 std::vector<std::string> sets) {
    KeptVersions::RequirePlayerKey(playerKey);
    if (Take(failNextKeptClear))
        throw engine::IoError("Simulated kept versions clear failure.");
    const auto found = kept.find(playerKey);
    if (found != kept.end()) {
        // A name that matches no readable set is ignored without an error.
        std::erase_if(found->second, [&](const KeptSet& set) {
            return !set.unreadable && std::ranges::find(sets, set.name) != sets.end();
        });
        if (found->second.empty())
            kept.erase(found);
    }
    return Done();
}

void InMemoryCloudSaveLocalCopyStorage::KeepUnreadable(const std::string& playerKey) {
    kept[playerKey].push_back({std::to_string(++lastKeptSet), {}, true});
}

bool InMemoryCloudSaveLocalCopyStorage::HoldsUnreadableKept(const std::string& playerKey) const {
    const auto found = kept.find(playerKey);
    return found != kept.end() && std::ranges::any_of(found->second, &KeptSet::unreadable);
}

std::optional<LocalCopy>
InMemoryCloudSaveLocalCopyStorage::CopyOf(const std::optional<std::string>& playerKey) const {
    const auto found = copies.find(KeyOf(playerKey));
    return found == copies.end() ? std::nullopt : std::optional(found->second);
}

std::optional<LocalCopy> InMemoryCloudSaveLocalCopyStorage::Stored() const {
    return CopyOf(pointer ? pointer->owner : std::nullopt);
}

std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> InMemoryCloudSaveLocalCopyStorage::CloneTheDevice() const {
    // The clone starts with open gates, switches off and counts at zero. A legacy copy not yet
    // filed goes along, so a pointer read on the clone can file it there.
    auto clone = std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    clone->copies = copies;
    clone->pointer = pointer;
    clone->legacy = legacy;
    return clone;
}

} // namespace qeld::cloudsave
