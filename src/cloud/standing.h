#pragma once

#include "cloudsave/records/sync_result.h"
#include "core/localization/game_culture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The standing of cloud saving as the player sees it: one of ten states, each with a headline, a body and
// one of three looks for the cloud button. The decision is a plain function of what the bridge knows, the
// first matching rule winning, so that a failure the player must act on is never hidden behind a sign-in.
namespace qeld {

enum class EStanding {
    WriteFailed,
    DeviceWriteFailed,
    NewerSave,
    TooLarge,
    SignedOut,
    OtherAccount,
    Unreachable,
    ChangedElsewhere,
    AlmostFull,
    InSync,
};

enum class ELook { Settled, Issue, SignedOut };

enum class ESizeState { Fine, NearLimit, OverLimit };

// A bundle this large is already too large for the cloud.
inline constexpr std::int64_t BUNDLE_SIZE_LIMIT = 2'621'440;

struct StandingFacts {
    bool hasService = false;
    std::optional<cloudsave::CloudSyncStatus> status;
    bool deviceRefusedTheCopy = false;
    ESizeState size = ESizeState::Fine;
    bool signedIn = false;
    bool lastSyncMissedTheCloud = false;
    bool uploadMissedTheDeadline = false;
    bool uploadsStopped = false;
    bool lastPushFailed = false;
};

EStanding ReadStanding(const StandingFacts& facts);
ELook LookOf(EStanding standing);

std::string StandingKey(EStanding standing);
// The store as the player knows it.
std::u16string StoreName();
std::u16string StandingHeadline(EStanding standing);
// Sizes and the store fill the bodies that name them.
std::u16string StandingBody(EStanding standing, std::int64_t compressedSize);

// "2.5 MB" in English, "2,5 MB" in German.
std::string FormatMegabytes(std::int64_t bytes, const GameCulture& culture);

} // namespace qeld
