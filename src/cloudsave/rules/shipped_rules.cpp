/*
 * Picks one save out of a conflict by a fixed rule and answers with its bytes, or with null when
 * the rule cannot tell. Each public rule is a coroutine that checks its arguments first, then lets
 * Highest or NewestOf choose a winner and passes it to Answer. Answer writes the outcome into the
 * shared conflict, as a decision or as a declined rule name, so a caller can see which rules
 * stepped aside. Five rules work within one playthrough, and NewerPlaythroughWins covers the
 * opposite case.
 */
#include "cloudsave/rules/conflict_policies.h"

#include <cmath>
#include <limits>

namespace qeld::cloudsave::policies {
namespace {

// Not a number lies below every number and equals itself.
int Compare(double a, double b) {
    // Inside this branch at least one side is not a number, so equal flags mean that both are. The
    // plain comparison below would report 0 for NaN against 5, a false tie; here it gives -1.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) == std::isnan(b) ? 0 : std::isnan(a) ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

template <class T>
int Compare(T a, T b) {
    // Tick counts and scores come here as integers, so large 64-bit values are not rounded by a
    // conversion to double.
    return a < b ? -1 : a > b ? 1 : 0;
}

// The save with the greatest value, or none when one lacks it or another shares the greatest.
template <class Value>
SharedSave Highest(const CloudSaveConflict& conflict, Value valueOf) {
    SharedSave best;
    bool tie = false;
    for (const SharedSave& save : conflict.saves) {
        const auto value = valueOf(*save);
        // One missing value ends the search even when other saves have one, because the unknown
        // value might have been the greatest.
        if (!value)
            return nullptr;
        if (!best) {
            best = save;
            continue;
        }
        const int order = Compare(*value, *valueOf(*best));
        // A greater value clears an earlier tie: 5, 5, 7 yields the save with 7, while 7, 5, 7
        // ends as a tie and yields none. An empty list yields none too.
        if (order > 0) {
            best = save;
            tie = false;
        } else if (order == 0) {
            tie = true;
        }
    }
    return tie ? nullptr : best;
}

// Unlike Highest, this does not decline on equal timestamps: the comparison is strict, so the
// first of them in list order stays. Null when no save has that origin.
SharedSave NewestOf(const CloudSaveConflict& conflict, CloudSaveOrigin origin) {
    SharedSave newest;
    for (const SharedSave& save : conflict.saves) {
        if (save->metadata.origin == origin &&
            (!newest || save->metadata.timestampUtc > newest->metadata.timestampUtc))
            newest = save;
    }
    return newest;
}

SharedBytes Answer(CloudSaveConflict& conflict, const SharedSave& winner, std::string_view name) {
    if (!winner) {
        conflict.declined.emplace_back(name);
        return nullptr;
    }
    conflict.Decide(CloudSaveDecider::ShippedRule, std::string(name));
    return winner->data;
}

std::optional<std::int64_t> TimestampOf(const ConflictingSave& save) {
    return save.metadata.timestampUtc.ticks;
}

std::optional<double> PlaytimeOf(const ConflictingSave& save) {
    return save.metadata.hints.playtimeSeconds;
}

std::optional<std::int64_t> ProgressOf(const ConflictingSave& save) {
    return save.metadata.hints.progressScore;
}

// The original playthrough counts as the earliest possible start.
std::optional<std::int64_t> PlaythroughStartOf(const ConflictingSave& save) {
    // A missing start becomes the lowest tick value, so Highest does not decline for it. An
    // original against a dated start loses, and two originals tie.
    const auto started = save.metadata.playthroughStartedUtc;
    return started ? started->ticks : std::numeric_limits<std::int64_t>::min();
}

// The shipped rules that compare saves of one playthrough step aside when the playthroughs differ.
template <class Pick>
SharedBytes WithinOnePlaythrough(CloudSaveConflict& conflict, std::string_view name, Pick pick) {
    return Answer(conflict, conflict.playthroughsDiffer ? nullptr : pick(conflict), name);
}

} // namespace

// Must run before a rule dereferences the conflict. A cancelled call leaves the conflict without a
// decision or a declined name.
void CheckRuleEntry(const SharedConflict& conflict, const engine::CancellationToken& token) {
    if (!conflict)
        throw ArgumentError::Missing("conflict");
    if (token.IsCancelled())
        throw engine::TaskCancelled();
}

engine::Task<SharedBytes> NewestWins(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    co_return WithinOnePlaythrough(*conflict, "NewestWins",
                                   [](auto& saves) { return Highest(saves, TimestampOf); });
}

engine::Task<SharedBytes> LongestPlaytime(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    co_return WithinOnePlaythrough(*conflict, "LongestPlaytime",
                                   [](auto& saves) { return Highest(saves, PlaytimeOf); });
}

engine::Task<SharedBytes> HighestProgress(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    co_return WithinOnePlaythrough(*conflict, "HighestProgress",
                                   [](auto& saves) { return Highest(saves, ProgressOf); });
}

engine::Task<SharedBytes> PreferLocal(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    co_return WithinOnePlaythrough(*conflict, "PreferLocal",
                                   [](auto& saves) { return NewestOf(saves, CloudSaveOrigin::Local); });
}

engine::Task<SharedBytes> PreferCloud(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    co_return WithinOnePlaythrough(*conflict, "PreferCloud",
                                   [](auto& saves) { return NewestOf(saves, CloudSaveOrigin::Cloud); });
}

engine::Task<SharedBytes> NewerPlaythroughWins(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    // With one shared playthrough the start says nothing about which save is better, so the rule
    // declines without looking at the saves.
    const SharedSave winner = conflict->playthroughsDiffer ? Highest(*conflict, PlaythroughStartOf) : nullptr;
    co_return Answer(*conflict, winner, "NewerPlaythroughWins");
}

} // namespace qeld::cloudsave::policies
