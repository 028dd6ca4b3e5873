#pragma once

#include "cloudsave/records/bytes.h"
#include "engine/base/utc_time.h"

#include <cstdint>
#include <optional>
#include <string>

// What the game tells about a save, and the facts of one competing version.
namespace qeld::cloudsave {

// The library stores these in the envelope and the local copy and the rules compare them; it never derives
// them itself. All absent means that the game told nothing.
struct CloudSaveHints {
    std::optional<double> playtimeSeconds;
    // Higher means further on.
    std::optional<std::int64_t> progressScore;
    // For the game's own version picker; the only part of an envelope whose length a game controls.
    std::optional<std::string> summary;

    bool operator==(const CloudSaveHints&) const = default;
};

enum class CloudSaveOrigin {
    Local = 0,
    // A version that the store holds, or one kept on the device from an earlier conflict.
    Cloud = 1,
};

struct CloudSaveMetadata {
    CloudSaveOrigin origin = CloudSaveOrigin::Local;
    // The local copy's write time, or the store's modification time of a cloud version (not the time in
    // its envelope).
    engine::UtcTime timestampUtc;
    std::string deviceName;
    bool isFromThisInstall = false;
    CloudSaveHints hints;
    std::string payloadHash;
    // Absent for the original playthrough.
    std::optional<engine::UtcTime> playthroughStartedUtc;
    std::int32_t saveVersion = 0;
};

// One competing version. Its bytes are never none.
class ConflictingSave {
public:
    ConflictingSave(SharedBytes data, CloudSaveMetadata metadata)
        : data(data ? std::move(data) : throw ArgumentError::Missing("data")),
          metadata(std::move(metadata)) {}

    const SharedBytes data;
    const CloudSaveMetadata metadata;
};

using SharedSave = std::shared_ptr<const ConflictingSave>;

} // namespace qeld::cloudsave
