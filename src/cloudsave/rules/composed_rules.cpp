/*
 * Builds conflict rules out of other functions and runs the finished rule over a conflict. The
 * public builders check their arguments and return a lambda, which starts the matching `Run`
 * coroutine for each conflict. These coroutines communicate through the shared conflict: a winner
 * leaves its kind and name there, a refusal adds to `declined`. `ResolveConflictAsync` sits on
 * top, fills in what a rule left unrecorded, and turns a missing winner into an exception.
 */
#include "cloudsave/rules/conflict_policies.h"
#include "engine/base/text/strings.h"
#include "services/platform_result.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld::cloudsave::policies {
namespace {

// The parameters are taken by value so that the coroutine owns them while it is suspended; a
// reference into the calling lambda could dangle once that lambda is gone.
engine::Task<SharedBytes> RunAskPlayer(Picker prompt, SharedConflict conflict,
                                       engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave chosen = co_await prompt(conflict, token).Forwarding();
    if (chosen) {
        conflict->Decide(CloudSaveDecider::Player, std::string(PLAYER_CHOICE));
        co_return chosen->data;
    }
    // Nothing here resets this flag, so it outlasts later members of a chain and lets
    // `ResolveConflictAsync` explain why nobody decided.
    conflict->thePickerWasNotUp = true;
    conflict->declined.emplace_back("AskPlayer");
    co_return nullptr;
}

engine::Task<SharedBytes> RunMerge(MergeFunction merge, SharedConflict conflict,
                                   engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    SharedBytes merged = co_await merge(conflict, token).Forwarding();
    // A merge can't decline. The exception also passes through `RunChain`, so members after the
    // merge aren't tried.
    if (!merged)
        throw CloudSaveException(
            "The merge function returned no bytes. A merge always decides: return the payload "
            "it built. A rule that may decline, such as AskPlayer, belongs ahead of the merge "
            "in a chain.");
    conflict->Decide(CloudSaveDecider::Game, std::string(GAME_MERGE));
    co_return merged;
}

// A plain function of the game may return bytes without calling `Decide`; its win is then credited
// to the game.
CloudSaveDecider KindOrGame(const CloudSaveConflict& conflict) {
    return conflict.decidedBy == CloudSaveDecider::Nobody ? CloudSaveDecider::Game : conflict.decidedBy;
}

engine::Task<SharedBytes> RunChain(std::vector<CloudSaveConflictResolver> members, SharedConflict conflict,
                                   engine::CancellationToken token) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Checked again for each member, so a cancellation during one rule stops the chain before
        // the next one starts.
        CheckRuleEntry(conflict, token);
        // Clears what an earlier member recorded before declining, so that a later winner isn't
        // reported under that name.
        conflict->ForgetTheDecision();
        const std::size_t declinedBefore = conflict->declined.size();
        SharedBytes winner = co_await members[i](conflict, token).Forwarding();
        if (winner) {
            // The winner's own name is kept and its place added, counted from 1: "The player's
            // choice, member 2 of 3 in the chain". A chain inside a chain therefore carries two
            // such endings.
            const std::string name = conflict->decider.value_or(std::string(GAME_RULE));
            conflict->Decide(KindOrGame(*conflict),
                             fmt::format("{}, member {} of {} in the chain", name, i + 1, members.size()));
            co_return winner;
        }
        // An unchanged count means that the member declined without leaving a name. If the list
        // goes from 0 to 1 the member named itself; if it stays at 1 the general name is added for
        // it.
        if (conflict->declined.size() == declinedBefore)
            conflict->declined.emplace_back(GAME_RULE);
    }
    co_return nullptr;
}

engine::Task<SharedBytes> RunNamed(std::string name, CloudSaveConflictResolver rule, SharedConflict conflict,
                                   engine::CancellationToken token) {
    // There is nothing to record on without a conflict, so the rule gets the null itself and its
    // own entry check answers, as it would unnamed.
    if (!conflict)
        co_return co_await rule(conflict, token).Forwarding();
    conflict->ForgetTheDecision();
    const std::size_t declinedBefore = conflict->declined.size();
    SharedBytes winner = co_await rule(conflict, token).Forwarding();
    if (winner) {
        // Only the name is replaced; the kind stays, so a picker's choice still counts as the
        // player's. Parts that declined before the winner remain in `declined`.
        conflict->Decide(KindOrGame(*conflict), name);
        co_return winner;
    }
    // Drops the names that the rule's parts added, leaving one refusal under the given name: with
    // 1 entry before and 3 after, the list is cut to 1 and then grows to 2. `std::min` keeps
    // `resize` from adding empty names if the rule shortened the list.
    conflict->declined.resize(std::min(conflict->declined.size(), declinedBefore));
    conflict->declined.push_back(name);
    co_return nullptr;
}

} // namespace

CloudSaveConflictResolver AskPlayer(Picker prompt) {
    // An empty function is refused while the rule is being built, not in the middle of a conflict.
    if (!prompt)
        throw ArgumentError("prompt",
                            "AskPlayer needs the function that shows the picker. Pass one that returns the "
                            "version the player chose, or null when no picker is available.");
    return [prompt](SharedConflict conflict, engine::CancellationToken token) {
        return RunAskPlayer(prompt, std::move(conflict), std::move(token));
    };
}

CloudSaveConflictResolver Merge(MergeFunction merge) {
    if (!merge)
        throw ArgumentError("merge", "Merge needs the function that builds the merged payload. Pass one that "
                                     "returns the bytes to write.");
    return [merge](SharedConflict conflict, engine::CancellationToken token) {
        return RunMerge(merge, std::move(conflict), std::move(token));
    };
}

CloudSaveConflictResolver Chain(std::vector<CloudSaveConflictResolver> resolvers) {
    if (resolvers.empty())
        throw ArgumentError("resolvers",
                            "A chain without rules never decides, so every conflict would fail. Pass "
                            "the rules to try, in order, such as LongestPlaytime then NewestWins.");
    for (std::size_t i = 0; i < resolvers.size(); ++i) {
        // The position in this message counts from 0, unlike the member number in the decider's
        // text.
        if (!resolvers[i])
            throw ArgumentError("resolvers",
                                fmt::format("The chain's rule at position {} is null. Pass a rule for "
                                            "every position, such as CloudSaveConflictPolicies.NewestWins.",
                                            i));
    }
    // The lambda keeps the list for as long as the rule exists, and each run receives its own
    // copy. Runs therefore share no list, and one resolver can serve many conflicts.
    return [members = std::move(resolvers)](SharedConflict conflict, engine::CancellationToken token) {
        return RunChain(members, std::move(conflict), std::move(token));
    };
}

CloudSaveConflictResolver Named(std::string name, CloudSaveConflictResolver rule) {
    // Trimming serves the check alone; the name is kept with any spaces around it.
    if (engine::Trim(name).empty())
        throw ArgumentError("name",
                            "A rule's name is what the sync's report and log line show for it. Pass a short "
                            "name that says what the rule does.");
    if (!rule)
        throw ArgumentError("rule",
                            "Named needs the rule it names. Pass the game's own rule, the one that returns "
                            "the winning bytes or null when it declines.");
    return [name = std::move(name), rule = std::move(rule)](SharedConflict conflict,
                                                            engine::CancellationToken token) {
        return RunNamed(name, rule, std::move(conflict), std::move(token));
    };
}

} // namespace qeld::cloudsave::policies

namespace qeld::cloudsave {

engine::Task<SharedBytes> ResolveConflictAsync(SharedConflict conflict, CloudSaveConflictResolver resolver,
                                               engine::CancellationToken token) {
    if (!conflict)
        throw ArgumentError::Missing("conflict");
    if (!resolver)
        throw ArgumentError::Missing("resolver");
    SharedBytes winner = co_await resolver(conflict, token).Forwarding();
    // Set after the await, so an exception from the rule skips it, and before the throws below, so
    // a rule that merely declined still counts as having answered.
    conflict->theRuleAnswered = true;
    if (winner) {
        // Covers a resolver used directly, outside `Chain` and `Named`, that returned bytes
        // without recording a decision.
        if (conflict->decidedBy == CloudSaveDecider::Nobody)
            conflict->Decide(CloudSaveDecider::Game, std::string(policies::GAME_RULE));
        co_return winner;
    }
    // Ensures that a refusal leaves at least one name in the record; names already there are kept
    // as they are.
    if (conflict->declined.empty())
        conflict->declined.emplace_back(policies::GAME_RULE);
    // The narrower case has to be tested first, since the next condition is also true for it. A
    // picker that wasn't up while the playthroughs agree falls through to the last message.
    if (conflict->playthroughsDiffer && conflict->thePickerWasNotUp)
        throw CloudSaveException("The game's picker could not be shown, and nothing else in the chain "
                                 "decides between two playthroughs, so "
                                 "nothing was written and both saves are kept where they are. The next sync "
                                 "asks again: sync once the "
                                 "picker can show.");
    if (conflict->playthroughsDiffer)
        throw CloudSaveException("The conflict rule did not decide between two playthroughs, so nothing was "
                                 "written, both saves are kept "
                                 "where they are, and the next sync asks again. Which game to keep is the "
                                 "player's choice, so NewestWins, "
                                 "LongestPlaytime, HighestProgress, PreferLocal and PreferCloud step aside "
                                 "when the playthroughs differ: "
                                 "add CloudSaveConflictPolicies.AskPlayer with the game's picker, or "
                                 "CloudSaveConflictPolicies.NewerPlaythroughWins, to the chain.");
    throw CloudSaveException("The conflict rule did not decide. A rule returns the winning bytes, which are "
                             "one of the competing versions "
                             "unchanged or a payload the game merged on its own schema. Every automatic rule "
                             "the package ships steps aside "
                             "when the versions it compares tie, NewestWins included, so end the chain with "
                             "CloudSaveConflictPolicies.Merge, which always decides. A merge is handed "
                             "conflicts between two playthroughs "
                             "too, and the bytes it returns carry the later one.");
}

} // namespace qeld::cloudsave
