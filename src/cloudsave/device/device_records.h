#pragma once

#include "cloudsave/records/sync_result.h"
#include "engine/base/utc_time.h"

#include <optional>
#include <string>
#include <vector>

// What the device remembers of one cloud document between launches.
//
// Records are published whole: the service never changes a copy or a pointer that it holds, it changes a
// copy of it and stores that. Payloads are shared immutable buffers, so a copy of a record costs no bytes.
namespace qeld::cloudsave {

// The device's copy of one player's save of the document, with its sync bookkeeping.
struct LocalCopy {
    static constexpr std::size_t UPLOADS_REMEMBERED = 4;

    // This device's last uploads of this player's save, oldest first.
    std::vector<std::string> uploadHistory;
    // As the game wrote it, not an envelope; none when the copy records bookkeeping only.
    SharedBytes payload;
    std::string payloadHash;
    engine::UtcTime writtenAtUtc;
    CloudSaveHints hints;
    // The last save that the device and the cloud agreed on.
    std::optional<std::string> syncedHash;
    // That agreement was reached under the document's plain name, on a store where players share one cloud.
    bool agreedUnderThePlainName = false;
    bool pendingPush = false;
    // Only a sync may settle it; uploads wait.
    bool diverged = false;
    // None for the save made while nobody was signed in.
    std::optional<std::string> playerKey;
    // The payload came from the cloud and still has to reach the game's save files. No upload runs meanwhile.
    bool saveFileOwed = false;
    // The cloud reported a conflict whose bytes it could not hand over.
    bool conflictMet = false;
    bool holdsAPlaythrough = false;
    std::optional<engine::UtcTime> playthroughStartedUtc;
    // While the save file is owed: the playthrough of the save that the game's files still hold.
    bool saveFileHoldsAPlaythrough = false;
    std::optional<engine::UtcTime> saveFilePlaythroughStartedUtc;
    std::int32_t saveVersion = 0;

    // The history after an upload: a repeated upload moves to the end, and the oldest of five falls out.
    static std::vector<std::string> Remember(const std::vector<std::string>& history,
                                             const std::optional<std::string>& upload);
};

// Which player's save this install runs on, one per document.
struct OwnerPointer {
    // None for the save made while nobody is signed in.
    std::optional<std::string> owner;
    // The owner had no save anywhere when the game moved to them.
    bool startFresh = false;
    // A player claimed the save kept under the document's plain name; no sync reads it again.
    bool plainSaveClaimed = false;
    CloudSaveOwnerChange untoldOwnerChange = CloudSaveOwnerChange::None;
    bool untoldPreviousOwnerHasUnsentSave = false;

    bool operator==(const OwnerPointer&) const = default;
};

// One version that a store holds or held. A copy kept on the device carries no handle.
struct CloudStoreVersion {
    SharedBytes bytes;
    engine::UtcTime modifiedUtc;
    // The store's own, needed only by a store that settles competing versions through a later commit.
    std::shared_ptr<void> handle;
};

// Versions the device keeps of one player from conflicts, and the names of the sets they came from.
struct KeptVersions {
    std::vector<CloudStoreVersion> versions;
    std::vector<std::string> sets;

    // An empty key is an argument error: kept versions belong to a named player.
    static const std::string& RequirePlayerKey(const std::optional<std::string>& playerKey);
};

} // namespace qeld::cloudsave
