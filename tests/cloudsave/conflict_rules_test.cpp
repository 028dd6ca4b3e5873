/*
 * Runs conflict rules against small hand-built conflicts and checks both the bytes that win and
 * the record the conflict keeps about the decision. A test describes its saves with chained
 * setters, turns them into one shared conflict, and drives the rule's coroutine to its end on a
 * task runner. The rules write their outcome into the conflict itself (decidedBy, decider,
 * declined, theRuleAnswered). A test therefore keeps the pointer it passed in, reads those fields
 * after the run, and builds a new conflict for a new record.
 */
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave_fixtures.h"
#include "services/platform_result.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Describes one save by what differs from the defaults. The strings are views, so they must
// outlive the conversion in SaveOf; the tests pass literals. The setters return the object itself,
// so a chain that starts on a temporary must be copied, as the vectors here do, before the full
// expression ends.
struct Version {
    Version(std::string_view text) : text(text) {}
    // The comma operator assigns first and then yields *this, which keeps each setter a single
    // return statement.
    Version& Local() { return origin = CloudSaveOrigin::Local, *this; }
    Version& Written(std::string_view at) { return writtenAt = at, *this; }
    Version& Played(double seconds) { return playtime = seconds, *this; }
    Version& Progress(std::int64_t score) { return progress = score, *this; }
    Version& Started(std::string_view at) { return playthrough = at, *this; }

    std::string_view text;
    CloudSaveOrigin origin = CloudSaveOrigin::Cloud;
    // Versions that don't call Written share this time and so tie on age, which is why NewestWins
    // declines on a plain V("a"), V("b").
    std::string_view writtenAt = "2026-01-02T10:00:00Z";
    std::optional<double> playtime;
    std::optional<std::int64_t> progress;
    std::optional<std::string_view> playthrough;
};

Version V(std::string_view text) {
    return Version(text);
}

// The hash is computed from the same text as the payload, so metadata and bytes agree by
// construction.
SharedSave SaveOf(const Version& version) {
    CloudSaveMetadata metadata;
    metadata.origin = version.origin;
    metadata.timestampUtc = At(version.writtenAt);
    // Filled by position: playtime, progress, summary. A value that was not set stays an empty
    // optional, so a rule sees it as missing and not as zero.
    metadata.hints = {version.playtime, version.progress, {}};
    metadata.payloadHash = PayloadHashOf(BytesOf(version.text));
    if (version.playthrough)
        metadata.playthroughStartedUtc = At(*version.playthrough);
    return std::make_shared<ConflictingSave>(BytesOf(version.text), metadata);
}

// Save order is kept, and it matters where a tie goes to the first one. playthroughsDiffer is
// handed over as given and not worked out from the Started times, so a test can combine either
// flag with any times.
SharedConflict ConflictOf(std::vector<Version> versions, bool playthroughsDiffer = false) {
    std::vector<SharedSave> saves;
    for (const Version& version : versions)
        saves.push_back(SaveOf(version));
    return std::make_shared<CloudSaveConflict>(saves, playthroughsDiffer);
}

// A null pointer prints as "(declined)" while an empty buffer prints as "", so a rule that
// declined can't be confused with one that chose an empty save.
std::string TextOf(const SharedBytes& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(declined)";
}

// A picker that chooses the save holding `choice`, or shows nothing when it is empty; it answers a frame
// later, as a screen would.
struct ScriptedPicker {
    std::string choice;

    // The parameters are taken by value, so they live in the coroutine's own frame and survive the
    // wait for the next frame. An empty choice matches none of the saves used here, and the loop
    // then falls through to the null answer.
    static engine::Task<SharedSave> Answer(std::string choice, SharedConflict conflict,
                                           engine::CancellationToken) {
        co_await engine::NextFrame();
        for (const SharedSave& save : conflict->saves) {
            if (TextOf(save->data) == choice)
                co_return save;
        }
        co_return nullptr;
    }

    policies::Picker Function() const {
        // This lambda is a plain function that hands a copy of its capture to Answer. If it were
        // the coroutine itself, the capture would stay in the lambda object and could be gone when
        // the coroutine resumes.
        return [choice = choice](SharedConflict conflict, engine::CancellationToken token) {
            return Answer(choice, std::move(conflict), std::move(token));
        };
    }
};

class ConflictRules : public testing::Test {
protected:
    SharedBytes Resolve(const SharedConflict& conflict, const CloudSaveConflictResolver& rule) {
        return runner.Finish(ResolveConflictAsync(conflict, rule, {}));
    }

    // Turns a refusal into its message for matching. Only CloudSaveException is caught: an
    // ArgumentError or a rule's own exception passes through and fails the test, and a rule that
    // decides gives "decided".
    std::string Refusal(const SharedConflict& conflict, const CloudSaveConflictResolver& rule) {
        try {
            Resolve(conflict, rule);
        } catch (const CloudSaveException& failure) {
            return failure.what();
        }
        return "decided";
    }

    // The order here fixes the "member N of 3" numbers the tests expect: the picker first, then
    // progress, then age. An empty choice makes the picker decline, which passes the conflict on
    // to the two shipped rules.
    CloudSaveConflictResolver GameChain(std::string choice) {
        return policies::Chain({policies::AskPlayer(ScriptedPicker{choice}.Function()),
                                policies::HighestProgress, policies::NewestWins});
    }

    TaskRunner runner;
};

// Walks the decision down the chain one member at a time. The picker takes "b" although only "a"
// has a score; without a choice 120 beats 95; with both scores at 7, the later write time of "b"
// settles it. The declined list holds just the members asked before the one that decided, in chain
// order.
TEST_F(ConflictRules, TheGamesChainRecordsWhichMemberDecided) {
    const struct {
        std::string choice;
        std::vector<Version> saves;
        std::string winner;
        CloudSaveDecider kind;
        std::string decider;
        std::vector<std::string> declined;
    } cases[] = {
        {"b",
         {V("a").Local().Progress(1), V("b")},
         "b",
         CloudSaveDecider::Player,
         "The player's choice, member 1 of 3 in the chain",
         {}},
        {"",
         {V("a").Progress(120), V("b").Progress(95)},
         "a",
         CloudSaveDecider::ShippedRule,
         "HighestProgress, member 2 of 3 in the chain",
         {"AskPlayer"}},
        {"",
         {V("a").Progress(7), V("b").Written("2026-01-03T00:00:00Z").Progress(7)},
         "b",
         CloudSaveDecider::ShippedRule,
         "NewestWins, member 3 of 3 in the chain",
         {"AskPlayer", "HighestProgress"}},
    };
    for (const auto& test : cases) {
        const SharedConflict conflict = ConflictOf(test.saves);
        EXPECT_EQ(TextOf(Resolve(conflict, GameChain(test.choice))), test.winner);
        EXPECT_EQ(conflict->decidedBy, test.kind);
        EXPECT_EQ(conflict->decider, test.decider);
        EXPECT_EQ(conflict->declined, test.declined);
        EXPECT_TRUE(conflict->theRuleAnswered);
    }
}

TEST_F(ConflictRules, AChainThatDecidesNothingSaysWhy) {
    // Equal scores and equal write times leave the two shipped rules nothing to choose by, so all
    // three members end up in the declined list. theRuleAnswered is still true, because the rule
    // ran to its end and merely gave no save.
    const SharedConflict tie = ConflictOf({V("a").Progress(7), V("b").Progress(7)});
    EXPECT_THAT(Refusal(tie, GameChain("")), HasSubstr("The conflict rule did not decide. A rule returns"));
    EXPECT_THAT(tie->declined, ElementsAre("AskPlayer", "HighestProgress", "NewestWins"));
    EXPECT_TRUE(tie->theRuleAnswered);

    // With differing playthroughs the refusal names the picker that could not be shown, while a
    // bare NewestWins gets a message about the two playthroughs.
    const SharedConflict playthroughs = ConflictOf({V("a"), V("b").Started("2026-01-01T00:00:00Z")}, true);
    EXPECT_THAT(Refusal(playthroughs, GameChain("")), HasSubstr("The game's picker could not be shown"));
    EXPECT_THAT(Refusal(ConflictOf({V("a"), V("b")}, true), policies::NewestWins),
                HasSubstr("did not decide between two playthroughs"));

    // A player's choice counts even between two playthroughs.
    const SharedConflict chosen = ConflictOf({V("a"), V("b")}, true);
    EXPECT_EQ(TextOf(Resolve(chosen, GameChain("a"))), "a");
}

// Calls the shipped rules directly, without ResolveConflictAsync, which shows that they write
// declined and decidedBy themselves.
TEST_F(ConflictRules, ShippedRulesDeclineOnTiesAndMissingValues) {
    using Rule = engine::Task<SharedBytes> (*)(SharedConflict, engine::CancellationToken);
    // An empty winner stands for a decline. Only a tie at the top blocks HighestProgress: 5, 5, 7
    // gives "c" but 7, 5, 7 gives nothing, and a missing score declines even against 9. A NaN
    // playtime loses to 0. PreferCloud ignores the later local save and takes the first of two
    // equally old cloud saves, while PreferLocal takes the newer of two local ones.
    const struct {
        Rule rule;
        std::vector<Version> saves;
        bool differ;
        std::string winner;
    } cases[] = {
        {policies::HighestProgress, {V("a").Progress(5), V("b").Progress(5), V("c").Progress(7)}, false, "c"},
        {policies::HighestProgress, {V("a").Progress(7), V("b").Progress(5), V("c").Progress(7)}, false, ""},
        {policies::HighestProgress, {V("a").Progress(9), V("b")}, false, ""},
        {policies::LongestPlaytime, {V("a").Played(60), V("b").Played(61)}, false, "b"},
        {policies::LongestPlaytime, {V("a").Played(std::nan("")), V("b").Played(0)}, false, "b"},
        {policies::LongestPlaytime, {V("a").Played(60), V("b").Played(61)}, true, ""},
        {policies::NewestWins, {V("a"), V("b")}, false, ""},
        {policies::NewerPlaythroughWins, {V("a"), V("b").Started("2025-01-01T00:00:00Z")}, true, "b"},
        {policies::NewerPlaythroughWins, {V("a"), V("b").Started("2025-01-01T00:00:00Z")}, false, ""},
        {policies::PreferCloud,
         {V("local").Local().Written("2026-05-01T00:00:00Z"), V("kept1"), V("kept2")},
         false,
         "kept1"},
        {policies::PreferLocal, {V("a"), V("b")}, false, ""},
        {policies::PreferLocal,
         {V("old").Local(), V("new").Local().Written("2026-02-01T00:00:00Z"), V("c")},
         false,
         "new"},
    };
    for (const auto& test : cases) {
        const SharedConflict conflict = ConflictOf(test.saves, test.differ);
        const SharedBytes winner = runner.Finish(test.rule(conflict, {}));
        EXPECT_EQ(TextOf(winner), test.winner.empty() ? "(declined)" : test.winner);
        EXPECT_EQ(conflict->declined.size(), winner ? 0u : 1u);
        EXPECT_EQ(conflict->decidedBy, winner ? CloudSaveDecider::ShippedRule : CloudSaveDecider::Nobody);
    }
}

// The unreachable co_return is what makes this a coroutine. Without it the function would throw at
// the call itself and not from inside the task.
engine::Task<SharedBytes> Throws(SharedConflict, engine::CancellationToken) {
    throw std::runtime_error("broken rule");
    co_return nullptr;
}

// Returns null without adding anything to the conflict's declined list, so the name found there
// must come from the code that called it.
engine::Task<SharedBytes> DeclinesSilently(SharedConflict, engine::CancellationToken) {
    co_return nullptr;
}

engine::Task<SharedBytes> AnswersFirst(SharedConflict conflict, engine::CancellationToken) {
    co_return conflict->saves.front()->data;
}

// For "a" and "b" this gives "ab", bytes that belong to neither save, as a real merge would.
engine::Task<SharedBytes> Concatenates(SharedConflict conflict, engine::CancellationToken) {
    std::string joined;
    for (const SharedSave& save : conflict->saves)
        joined += TextOf(save->data);
    co_return BytesOf(joined);
}

engine::Task<SharedBytes> MergesNothing(SharedConflict, engine::CancellationToken) {
    co_return nullptr;
}

TEST_F(ConflictRules, ComposedRulesRecordTheGamesOwnParts) {
    // An exception ends the chain: it reaches the caller, and NewestWins, which would have
    // declined on this tie, leaves no entry.
    const SharedConflict thrown = ConflictOf({V("a"), V("b")});
    EXPECT_THROW(Resolve(thrown, policies::Chain({Throws, policies::NewestWins})), std::runtime_error);
    EXPECT_FALSE(thrown->theRuleAnswered);
    EXPECT_THAT(thrown->declined, IsEmpty());

    const SharedConflict silent = ConflictOf({V("a"), V("b")});
    EXPECT_THAT(Refusal(silent, policies::Chain({DeclinesSilently})), HasSubstr("did not decide"));
    EXPECT_THAT(silent->declined, ElementsAre("The game's own rule"));

    // Both members decline, yet only "Farm rule" is recorded: Named puts its own label in place of
    // the names inside it.
    const SharedConflict named = ConflictOf({V("a"), V("b")});
    Refusal(named, policies::Named("Farm rule", policies::Chain({policies::NewestWins, DeclinesSilently})));
    EXPECT_THAT(named->declined, ElementsAre("Farm rule"));

    const SharedConflict plain = ConflictOf({V("a"), V("b")});
    EXPECT_EQ(TextOf(Resolve(plain, AnswersFirst)), "a");
    EXPECT_EQ(plain->decidedBy, CloudSaveDecider::Game);
    EXPECT_EQ(plain->decider, "The game's own rule");

    // NewestWins gives way here and the merge decides, even though the playthroughs differ. A
    // merge that returns null is refused with its own message and not counted as a plain decline.
    const SharedConflict merged = ConflictOf({V("a"), V("b")}, true);
    EXPECT_EQ(TextOf(Resolve(merged, policies::Chain({policies::NewestWins, policies::Merge(Concatenates)}))),
              "ab");
    EXPECT_EQ(merged->decider, "The game's merge, member 2 of 2 in the chain");
    EXPECT_THAT(Refusal(ConflictOf({V("a")}), policies::Merge(MergesNothing)),
                HasSubstr("The merge function returned no bytes."));
}

// The composing functions refuse bad parts as soon as they are called, before any conflict exists.
// NewestWins returns a task, so it goes through Finish, which catches the error whether it is
// raised at the call or when the task runs.
TEST_F(ConflictRules, RefusesMisuseAndCancelledTokens) {
    EXPECT_THROW(policies::Chain({}), ArgumentError);
    EXPECT_THROW(policies::Chain({policies::NewestWins, nullptr}), ArgumentError);
    EXPECT_THROW(policies::Named("  ", policies::NewestWins), ArgumentError);
    EXPECT_THROW(policies::AskPlayer(nullptr), ArgumentError);
    EXPECT_THROW(runner.Finish(policies::NewestWins(nullptr, {})), ArgumentError);
    engine::CancellationToken cancelled;
    cancelled.Cancel();
    EXPECT_THROW(runner.Finish(ResolveConflictAsync(ConflictOf({V("a")}), policies::NewestWins, cancelled)),
                 engine::TaskCancelled);
    EXPECT_THROW(CloudSaveConflict({}, false), ArgumentError);
    EXPECT_THROW(CloudSaveConflict({nullptr}, false), ArgumentError);
}

// "c" is one second later than the default time shared by the others. With equal times the first
// save counts as newest, and without a local save the local pointer is null.
TEST(Conflict, FindsItsLocalAndNewestVersions) {
    const SharedConflict conflict =
        ConflictOf({V("a"), V("b").Local(), V("c").Written("2026-01-02T10:00:01Z"), V("d")});
    EXPECT_EQ(TextOf(conflict->local->data), "b");
    EXPECT_EQ(TextOf(conflict->newest->data), "c");
    EXPECT_EQ(TextOf(ConflictOf({V("a"), V("b")})->newest->data), "a");
    EXPECT_EQ(ConflictOf({V("a")})->local, nullptr);
}

} // namespace
} // namespace qeld::cloudsave
