/*
 * Feeds a trace by hand with the events of a sync or an upload and compares the report it then
 * writes, as text and as fields. A trace is told its events first, such as the saves met, the step
 * and who decided, and is written last. WriteSync adds the outcome, a failure if there was one,
 * and whether the service was disposed. No store or sync engine runs here, so a failing test
 * points at how events are turned into words.
 */
#include "cloudsave/store/store_contract.h"
#include "cloudsave/sync/sync_trace.h"
#include "cloudsave_fixtures.h"
#include "services/platform_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Fills the report's fields by position, so a change in their order must be followed here. Tests
// choose the place, device and hash; the time is the same for all saves, so it cannot tell two of
// them apart.
CloudSaveReportSave Save(CloudSaveLocation location, std::string device, std::string hash) {
    return {location, true, std::move(device), false, At("2026-01-02T10:00:00Z"), {},
            {},       0,    std::move(hash),   false};
}

// Sets the outcome and leaves the rest of the result at its defaults.
CloudSyncResult Answer(CloudSyncOutcome outcome) {
    CloudSyncResult result;
    result.outcome = outcome;
    return result;
}

TEST(SyncTrace, TellsWhatTheEngineDecided) {
    CloudSaveTrace trace(CloudSaveCall::Sync, "saves");
    // An empty hash means that no save won, which fits a trace that met none.
    trace.EngineDecided(CloudSaveStep::NoSaveExists, "");
    const CloudSaveReport report = trace.WriteSync(Answer(CloudSyncOutcome::UpToDate), {}, false);
    EXPECT_EQ(report.ToString(),
              "Sync of 'saves': Nothing to sync. Decided by: No save exists on either side. Met: No save.");
    EXPECT_EQ(report.decidedBy, CloudSaveDecider::Engine);
}

TEST(SyncTrace, TellsWhichRuleDecidedAtWhichStep) {
    CloudSaveTrace trace(CloudSaveCall::Sync, "saves");
    // The two hashes must differ, because the winner is named below by its hash alone.
    trace.Met({Save(CloudSaveLocation::LocalCopy, "Phone", "aaaa1111"),
               Save(CloudSaveLocation::Cloud, "Tablet", "bbbb2222")});
    // The step is given here and not with the decision, yet the report has to join the two: it
    // names the player's choice and also "Both devices changed".
    trace.RuleAsked(CloudSaveStep::BothChanged);
    CloudSaveConflict conflict({std::make_shared<ConflictingSave>(BytesOf("x"), CloudSaveMetadata{})}, false);
    // The text given here appears word for word in the report, behind "Decided by:".
    conflict.Decide(CloudSaveDecider::Player, "The player's choice, member 1 of 3 in the chain");
    // The hash bbbb2222 belongs to the second save met. That is how the report gets the device
    // name Tablet and marks saves[1] as the winner.
    trace.RuleDecided(conflict, "bbbb2222");
    const CloudSaveReport report = trace.WriteSync(Answer(CloudSyncOutcome::ResolvedConflict), {}, false);
    EXPECT_THAT(report.ToString(),
                HasSubstr("Took the save from Tablet. Decided by: The player's choice, member 1 of "
                          "3 in the chain. Engine step: Both devices changed."));
    EXPECT_THAT(report.ToString(), HasSubstr("bbbb2222, won)"));
    EXPECT_TRUE(report.saves[1].won);
}

TEST(SyncTrace, TellsWhatEachEndingApplied) {
    // Each row holds an outcome, the events before it, the disposed flag and a part of the
    // expected text. The two canceled rows share an outcome and differ in events and flag, so the
    // outcome alone does not settle the wording.
    const struct {
        CloudSyncOutcome outcome;
        std::function<void(CloudSaveTrace&)> steps;
        bool disposed;
        std::string_view happened;
    } cases[] = {
        {CloudSyncOutcome::PulledCloud,
         [](auto& trace) {
             // The one save met is the local copy, so there is no cloud save to take a device name
             // from. The sentence speaks of "another device" and does not name the Phone.
             trace.Met({Save(CloudSaveLocation::LocalCopy, "Phone", "cccc")});
             trace.EngineDecided(CloudSaveStep::OnlyTheCloudHoldsASave, "cccc");
         },
         false, "Took the cloud's save from another device."},
        {CloudSyncOutcome::Canceled, [](auto& trace) { trace.WroteTheCloud(); }, false,
         "Wrote the winning save to the cloud, and the sync was canceled before this device recorded it."},
        {CloudSyncOutcome::Canceled, [](auto&) {}, true,
         "Stopped before anything was applied. Decided by: The "
         "service was disposed."},
        {CloudSyncOutcome::Unavailable,
         [](auto& trace) { trace.Ended(CloudSaveTrace::SyncEnding::RefusedTwice); }, false,
         "keeps its local copy. Decided by: Another device kept writing the cloud."},
        {CloudSyncOutcome::UpdateRequired, [](auto&) {}, false,
         "Took nothing and wrote nothing until the app is updated. Decided by: A newer version of the game "
         "wrote a "
         "save here."},
    };
    for (const auto& test : cases) {
        // A new trace for each row keeps the events of one case out of the report of the next.
        CloudSaveTrace trace(CloudSaveCall::Sync, "saves");
        test.steps(trace);
        EXPECT_THAT(trace.WriteSync(Answer(test.outcome), {}, test.disposed).ToString(),
                    HasSubstr(test.happened));
    }
}

TEST(SyncTrace, NamesTheFailureThatEndedTheSync) {
    CloudSaveTrace writer(CloudSaveCall::Sync, "saves");
    // The trace learns here that the writer threw, and the exception itself arrives with
    // WriteSync. The report gives the exception's type, not its message "disk".
    writer.WriterThrew();
    EXPECT_THAT(
        writer.WriteSync({}, std::make_exception_ptr(std::runtime_error("disk")), false).ToString(),
        HasSubstr("to its writer, which threw std::runtime_error, so the save stays owed for the next sync. "
                  "Decided by: The game's save file writer threw."));

    CloudSaveTrace declined(CloudSaveCall::Sync, "saves");
    CloudSaveConflict conflict({std::make_shared<ConflictingSave>(BytesOf("x"), CloudSaveMetadata{})}, false);
    // The conflict is put by hand into the state of a rule that answered by declining. The names
    // in `declined` are what the report lists after "Declined:".
    conflict.theRuleAnswered = true;
    conflict.declined = {"NewestWins"};
    // This failure goes to the trace and not to WriteSync, which gets an empty exception pointer
    // below.
    declined.RuleFailed(conflict, std::make_exception_ptr(CloudSaveException("no")));
    EXPECT_THAT(
        declined.WriteSync({}, {}, false).ToString(),
        HasSubstr("both saves stay where they are, and the next sync asks again. Decided by: Every rule "
                  "declined. Declined: NewestWins."));

    // The game's own exception is named without its namespace, while std::runtime_error above
    // keeps its `std::`.
    EXPECT_EQ(NameOfFailure(std::make_exception_ptr(CloudStoreException(PlatformError::Unknown, "", false))),
              "CloudStoreException");
    // A null exception pointer still gets a name, so the sentence around it stays readable.
    EXPECT_EQ(NameOfFailure({}), "an exception");
}

TEST(SyncTrace, CountsRoundsOnlyUntilItIsWritten) {
    CloudSaveTrace trace(CloudSaveCall::Sync, "saves");
    // The two rounds counted with false become "settled 2 conflicts on its own and set 2 saves
    // aside". The one counted with true gets its own sentence about the missing bytes and is not
    // added to the 2.
    EXPECT_TRUE(trace.CountRound(false));
    EXPECT_TRUE(trace.CountRound(false));
    EXPECT_TRUE(trace.CountRound(true));
    trace.Told(CloudSaveOwnerChange::OtherAccount, true);
    const std::string text = trace.WriteSync(Answer(CloudSyncOutcome::UpToDate), {}, false).ToString();
    EXPECT_THAT(
        text,
        HasSubstr(" Another account is signed in, so the game now runs on that account's save. The save "
                  "it left never reached its cloud and stays on this device."));
    EXPECT_THAT(text, HasSubstr("The store settled 2 conflicts on its own and set 2 saves aside"));
    EXPECT_THAT(text,
                HasSubstr("The store settled a conflict on its own without the bytes of one of its saves."));
    // Once the report is written, a further round is refused. The return value tells the caller
    // that it was not counted.
    EXPECT_FALSE(trace.CountRound(false));
}

// The upload is written without a single event, so the report must fall back on wording that
// claims no write and no decision.
TEST(SyncTrace, AnUploadWithoutAnEndWroteNothing) {
    CloudSaveTrace trace(CloudSaveCall::Upload, "saves");
    EXPECT_THAT(trace.WriteUpload().ToString(),
                EndsWith("Wrote nothing. Decided by: Nothing was decided. Met: No save."));
}

} // namespace
} // namespace qeld::cloudsave
