/*
 * Pins the exact text that a sync report, a sync result and a play time give when written out. One
 * report is full and one nearly empty, which shows the parts that are left out when there is
 * nothing to say. The nearly empty report is then attached to a result to check how the two texts
 * join.
 */
#include "cloudsave/records/sync_result.h"
#include "cloudsave_fixtures.h"

#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

// The defaults suit a readable save that hasn't won; only a cloud save is marked as made by this
// install.
CloudSaveReportSave Met(CloudSaveLocation location, std::string device, std::optional<double> played,
                        std::string hash, std::int32_t version = 0) {
    // Filled by position, and several neighbours are plain flags, so a reordering of the record's
    // fields could compile and still change the meaning.
    return {location,
            true,
            std::move(device),
            location == CloudSaveLocation::Cloud,
            At("2026-01-02T10:00:00Z"),
            played,
            {},
            version,
            std::move(hash),
            false};
}

TEST(Report, SumsUpTheSyncInOneLine) {
    const CloudSaveReport report(CloudSaveCall::Sync, "saves", "Took the cloud's save from Tablet.",
                                 CloudSaveDecider::Player, "The player's choice, member 1 of 3 in the chain",
                                 "Both devices changed", {"AskPlayer"},
                                 {Met(CloudSaveLocation::LocalCopy, "Phone", 3725.5, "0123456789abcdef"),
                                  Met(CloudSaveLocation::Cloud, "", {}, "fedcba9876543210", 2).Winning(),
                                  {CloudSaveLocation::Kept, false, "", false, {}, {}, {}, 0, "abc", false}});
    // The 3725.5 seconds become 1:02:05 and hashes are cut to eight characters, while the shorter
    // "abc" stays whole. An unset play time and a save version of 0 are left out, and an
    // unreadable save shows only that fact and its hash.
    EXPECT_EQ(
        report.ToString(),
        "Sync of 'saves': Took the cloud's save from Tablet. Decided by: The player's choice, member 1 of 3 "
        "in "
        "the chain. Engine step: Both devices changed. Declined: AskPlayer. Met: The local copy (Phone, "
        "2026-01-02 10:00:00 UTC, played 1:02:05, original playthrough, 01234567); The cloud's save (no "
        "device name, this install, 2026-01-02 10:00:00 UTC, original playthrough, save version 2, "
        "fedcba98, won); A kept save (unreadable by this build, abc).");

    const CloudSaveReport empty(CloudSaveCall::Upload, "saves", "Nothing to sync.", CloudSaveDecider::Engine,
                                "No save exists on either side", "No save exists on either side", {}, {});
    // The engine decided by its own step, so the phrase appears once, and with nothing declined
    // that part is dropped too.
    EXPECT_EQ(empty.ToString(),
              "Upload of 'saves': Nothing to sync. Decided by: No save exists on either side. Met: No save.");

    CloudSyncResult result;
    result.outcome = CloudSyncOutcome::PulledCloud;
    EXPECT_EQ(result.ToString(), "PulledCloud");
    const auto shared = std::make_shared<const CloudSaveReport>(empty);
    // Without a message, a full stop parts the outcome from the summary; with one, the message
    // follows a colon and gets no full stop of its own.
    EXPECT_EQ(result.WithReport(shared).ToString(), "PulledCloud. " + empty.summary);
    result.message = "Gone";
    EXPECT_EQ(result.WithReport(shared).ToString(), "PulledCloud: Gone " + empty.summary);
}

TEST(Report, WritesPlayTimes) {
    // Hours run on past a day: 90,000 seconds are 25 hours.
    EXPECT_EQ(PlaytimeText(90'000), "25:00:00");
    // Fractions are cut, not rounded, so 5.9 seconds show as 05.
    EXPECT_EQ(PlaytimeText(3725.9), "1:02:05");
    // Values that can't be written as hours, minutes and seconds fall back to the plain number.
    EXPECT_EQ(PlaytimeText(-5), "-5 s");
    EXPECT_EQ(PlaytimeText(std::nan("")), "NaN s");
    // Past what a duration holds, as a damaged or hostile header may claim.
    EXPECT_EQ(PlaytimeText(1e308), "1e+308 s");
}

} // namespace
} // namespace qeld::cloudsave
