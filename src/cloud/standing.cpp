/*
 * Reduces the facts about cloud saving to one standing, and derives from it the look, the
 * localization key and the texts. Only ReadStanding looks at the facts; the other functions work
 * from the standing, plus a size for the body. Headline and body share one key and differ by
 * suffix, so a standing needs both entries in the localization.
 */
#include "cloud/standing.h"

#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "engine/base/text/format.h"

namespace qeld {

using cloudsave::CloudSyncStatus;

EStanding ReadStanding(const StandingFacts& facts) {
    // An empty status equals none of the values, so every test through `is` fails until a status
    // is known.
    const auto is = [&](CloudSyncStatus status) { return facts.status == status; };
    if (!facts.hasService)
        return EStanding::Unreachable;
    if (is(CloudSyncStatus::WriteFailed))
        return EStanding::WriteFailed;
    if (facts.deviceRefusedTheCopy)
        return EStanding::DeviceWriteFailed;
    if (is(CloudSyncStatus::UpdateRequired))
        return EStanding::NewerSave;
    if (facts.size == ESizeState::OverLimit)
        return EStanding::TooLarge;
    // The place of this test decides what a signed-out player sees: with WriteFailed the failure
    // above wins, while with Diverged the answer is SignedOut.
    if (!facts.signedIn)
        return EStanding::SignedOut;
    if (is(CloudSyncStatus::PushPaused))
        return EStanding::Unreachable;
    if (is(CloudSyncStatus::OwnerChangeDue))
        return EStanding::OtherAccount;
    if (facts.lastSyncMissedTheCloud || facts.uploadMissedTheDeadline)
        return EStanding::Unreachable;
    if (is(CloudSyncStatus::Diverged))
        return EStanding::ChangedElsewhere;
    // These rank below Diverged, unlike a missed cloud: Diverged with a failed last push gives
    // ChangedElsewhere, but with a missed sync it gives Unreachable.
    if (facts.uploadsStopped || facts.lastPushFailed)
        return EStanding::Unreachable;
    if (facts.size == ESizeState::NearLimit)
        return EStanding::AlmostFull;
    return EStanding::InSync;
}

ELook LookOf(EStanding standing) {
    switch (standing) {
    case EStanding::SignedOut: return ELook::SignedOut;
    case EStanding::InSync: return ELook::Settled;
    // AlmostFull looks like an issue too, although nothing has failed yet.
    default: return ELook::Issue;
    }
}

std::string StandingKey(EStanding standing) {
    switch (standing) {
    case EStanding::WriteFailed: return "cloud_standing_write_failed";
    case EStanding::DeviceWriteFailed: return "cloud_standing_device_write_failed";
    case EStanding::NewerSave: return "cloud_standing_newer_save";
    case EStanding::TooLarge: return "cloud_standing_too_large";
    case EStanding::SignedOut: return "cloud_standing_signed_out";
    case EStanding::OtherAccount: return "cloud_standing_other_account";
    case EStanding::Unreachable: return "cloud_standing_unreachable";
    case EStanding::ChangedElsewhere: return "cloud_standing_changed_elsewhere";
    case EStanding::AlmostFull: return "cloud_standing_almost_full";
    // A standing added to the enum needs its own case above, or it would read as in sync.
    default: return "cloud_standing_in_sync";
    }
}

std::u16string StoreName() {
    return Localizer::Localize("cloud_store_google_play_games");
}

std::u16string StandingHeadline(EStanding standing) {
    return Localizer::Localize(StandingKey(standing) + "_headline");
}

std::u16string StandingBody(EStanding standing, std::int64_t compressedSize) {
    const std::u16string body = Localizer::Localize(StandingKey(standing) + "_body");
    switch (standing) {
    case EStanding::TooLarge:
    case EStanding::AlmostFull:
        // The text receives the actual size as its first argument and the limit as its second.
        return engine::Format(body, FormatMegabytes(compressedSize, GameCulture::Current()),
                              FormatMegabytes(BUNDLE_SIZE_LIMIT, GameCulture::Current()));
    case EStanding::SignedOut:
    case EStanding::OtherAccount: return engine::Format(body, StoreName());
    default: return body;
    }
}

std::string FormatMegabytes(std::int64_t bytes, const GameCulture& culture) {
    constexpr double MEGABYTE = 1'048'576;
    // Dividing as double keeps the fraction: 2'621'440 / 1'048'576 = 2.5, where whole numbers
    // would give 2.
    return FormatOneDecimal(static_cast<double>(bytes) / MEGABYTE, culture) + " MB";
}

} // namespace qeld
