#pragma once

#include "cloudsave/records/bytes.h"
#include "engine/base/utc_time.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The saved-games service of the platform's game service, as far as the cloud save library uses it: one
// document opened with manual conflict resolution, its bytes read, and new bytes committed over an opening.
//
// Every callback may come on any thread. An opening that meets competing versions calls its conflict
// callback once per round and goes on once the round's resolver was given the version to keep.
namespace qeld::cloudsave {

enum class SavedGameRequestStatus {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
};

// One saved game as the service describes it. `revision` is the service's own mark of what was opened.
struct SavedGameMetadata {
    std::string filename;
    engine::UtcTime lastModifiedTimestamp;
    std::int64_t revision = 0;
};

struct SavedGameMetadataUpdate {
    std::optional<std::chrono::milliseconds> playedTime;
    std::optional<std::string> description;
};

class ISavedGameConflictResolver {
public:
    virtual ~ISavedGameConflictResolver() = default;
    // Closes the round: the service keeps that version.
    virtual void ChooseMetadata(const SavedGameMetadata& kept) = 0;
};

class ISavedGamesClient {
public:
    // The two competing saved games of a round and their bytes; bytes the service could not get are none.
    using ConflictCallback =
        std::function<void(std::shared_ptr<ISavedGameConflictResolver> resolver, SavedGameMetadata original,
                           SharedBytes originalData, SavedGameMetadata unmerged, SharedBytes unmergedData)>;
    using OpenedCallback = std::function<void(SavedGameRequestStatus status, SavedGameMetadata opened)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus status, SharedBytes data)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus status)>;

    virtual ~ISavedGamesClient() = default;

    virtual void OpenWithManualConflictResolution(std::string filename, ConflictCallback onConflict,
                                                  OpenedCallback onOpened) = 0;
    virtual void ReadBinaryData(SavedGameMetadata opened, ReadCallback onRead) = 0;
    virtual void CommitUpdate(SavedGameMetadata opened, SavedGameMetadataUpdate update, SharedBytes data,
                              CommitCallback onCommitted) = 0;
};

} // namespace qeld::cloudsave
