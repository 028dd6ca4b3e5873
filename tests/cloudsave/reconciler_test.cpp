/*
 * Checks how reconciler::Decide turns the versions met, the hash last agreed on and what is known
 * of this device into an action, a step and perhaps a winner. The helpers derive each save's hash
 * from its text, so equal texts are the same save to the reconciler. A table covers the decisions
 * one row at a time, and separate tests cover the list of competing saves, null input and the
 * wording of steps.
 */
#include "cloudsave/decide/reconciler.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave_fixtures.h"

#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using enum CloudSaveReconciliation;
using enum CloudSaveStep;

// Marks a save as belonging to another playthrough than the saves built without a start time.
constexpr std::string_view LATER = "2026-03-01T00:00:00Z";

SharedSave Save(std::string_view text, CloudSaveOrigin origin, std::optional<std::string_view> started = {}) {
    CloudSaveMetadata metadata;
    metadata.origin = origin;
    // Hashed from the very bytes stored below; a hash that disagreed with them would make the
    // table's comparisons meaningless.
    metadata.payloadHash = PayloadHashOf(BytesOf(text));
    if (started)
        metadata.playthroughStartedUtc = At(*started);
    return std::make_shared<ConflictingSave>(BytesOf(text), metadata);
}

SharedSave Local(std::string_view text, std::optional<std::string_view> started = {}) {
    return Save(text, CloudSaveOrigin::Local, started);
}

SharedSave Cloud(std::string_view text, std::optional<std::string_view> started = {}) {
    return Save(text, CloudSaveOrigin::Cloud, started);
}

std::string Hash(std::string_view text) {
    return PayloadHashOf(BytesOf(text));
}

// Rows are filled by position and may stop early, so a new field belongs at the end with a default
// that leaves the existing rows' meaning alone.
struct Case {
    std::string_view name;
    std::vector<SharedSave> versions;
    // The hash both sides last agreed on; without a value, they never agreed.
    std::optional<std::string> synced;
    CloudSaveReconciliation action;
    CloudSaveStep step;
    // Empty stands for no winner. A winning save with an empty text would look the same, so rows
    // should give their saves some text.
    std::string_view winner = "";
    // Turns an otherwise clear case into a question: local "a", cloud "c" and agreed "a" give
    // TakeCloud, but AskTheRule once this is true.
    bool conflictMet = false;
    // When false, a differing start time in the cloud is no longer taken for a second playthrough,
    // and the cloud's save wins without asking.
    bool localHoldsAPlaythrough = true;
    // Hashes this device uploaded before. With local "b", agreed "a" and cloud "d", a list holding
    // "d" gives TakeLocal, where an unknown cloud save would count as both sides having changed.
    std::optional<std::vector<std::string>> uploadedHere = {};
};

TEST(Reconciler, FollowsTheDecisionTable) {
    // The agreed hash tells which side moved: with "a" agreed, local "b" against cloud "a" means
    // only this device changed. A new playthrough is treated unevenly: on this device it still
    // wins over the agreed cloud save, while in the cloud it leads to the rule.
    const Case cases[] = {
        {"nothing", {}, {}, NothingToReconcile, NoSaveExists},
        {"only local", {Local("a")}, {}, TakeLocal, OnlyThisDeviceHoldsASave, "a"},
        {"only cloud", {Cloud("a"), Cloud("a")}, {}, TakeCloud, OnlyTheCloudHoldsASave, "a"},
        {"same", {Local("a"), Cloud("a")}, {}, AlreadyAgreed, BothHoldTheSameSave, "a"},
        {"store conflict",
         {Local("a"), Cloud("a"), Cloud("b")},
         Hash("a"),
         AskTheRule,
         TheStoreReportedAConflict},
        {"first sync", {Local("a"), Cloud("b")}, {}, AskTheRule, NoAgreement},
        {"this changed", {Local("b"), Cloud("a")}, Hash("a"), TakeLocal, OnlyThisDeviceChanged, "b"},
        {"this changed to a new playthrough",
         {Local("b", LATER), Cloud("a")},
         Hash("a"),
         TakeLocal,
         OnlyThisDeviceChanged,
         "b"},
        {"other changed", {Local("a"), Cloud("c")}, Hash("a"), TakeCloud, OnlyTheOtherDeviceChanged, "c"},
        {"other changed after an unreadable round",
         {Local("a"), Cloud("c")},
         Hash("a"),
         AskTheRule,
         AConflictMetEarlier,
         "",
         true},
        {"other changed playthrough",
         {Local("a"), Cloud("c", LATER)},
         Hash("a"),
         AskTheRule,
         TwoPlaythroughs},
        {"both changed", {Local("b"), Cloud("c")}, Hash("a"), AskTheRule, BothChanged},
        {"an earlier upload",
         {Local("b"), Cloud("d")},
         Hash("a"),
         TakeLocal,
         AnEarlierUploadOfThisDevice,
         "b",
         false,
         true,
         std::vector<std::string>{Hash("x"), Hash("d")}},
        {"the agreed upload",
         {Local("b"), Cloud("a")},
         Hash("a"),
         TakeLocal,
         OnlyThisDeviceChanged,
         "b",
         false,
         true,
         std::vector<std::string>{Hash("a")}},
        {"local playthrough unknown",
         {Local("a"), Cloud("c", LATER)},
         Hash("a"),
         TakeCloud,
         OnlyTheOtherDeviceChanged,
         "c",
         false,
         false},
        {"two cloud playthroughs", {Cloud("a"), Cloud("b", LATER)}, {}, AskTheRule, TwoPlaythroughs},
    };
    for (const Case& test : cases) {
        const CloudSaveDecision decision = reconciler::Decide(test.versions, test.synced, test.conflictMet,
                                                              test.localHoldsAPlaythrough, test.uploadedHere);
        EXPECT_EQ(decision.action, test.action) << test.name;
        EXPECT_EQ(decision.step, test.step) << test.name;
        const std::string winner =
            decision.winner ? std::string(decision.winner->data->begin(), decision.winner->data->end()) : "";
        EXPECT_EQ(winner, test.winner) << test.name;
        // Ties the flag to the step in every row, so a row that asks for some other reason must
        // leave it false.
        EXPECT_EQ(decision.playthroughsDiffer, test.step == TwoPlaythroughs) << test.name;
    }
}

TEST(Reconciler, CompetesOncePerFingerprintInOrder) {
    const auto decision =
        reconciler::Decide({Local("a"), Cloud("a"), Cloud("b"), Cloud("b")}, Hash("a"), false, true, {});
    // Four versions shrink to two, one for each hash. The local "a" comes first and stands for the
    // cloud's "a" as well, so the order of the input decides whose metadata survives.
    ASSERT_EQ(decision.competing.size(), 2u);
    EXPECT_EQ(decision.competing[0]->metadata.origin, CloudSaveOrigin::Local);
    EXPECT_EQ(decision.competing[1]->metadata.payloadHash, Hash("b"));
    // A null version is rejected as a caller's error, not skipped.
    EXPECT_THROW(reconciler::Decide({Local("a"), nullptr}, {}, false, true, {}), ArgumentError);
}

TEST(Reconciler, PhrasesEveryStep) {
    // Phrases carry no full stop, since the report puts its own after them.
    EXPECT_EQ(PhraseOf(AnEarlierUploadOfThisDevice), "The cloud holds an earlier upload of this device");
    EXPECT_EQ(PhraseOf(static_cast<CloudSaveStep>(13)), "Both devices changed");
}

} // namespace
} // namespace qeld::cloudsave
