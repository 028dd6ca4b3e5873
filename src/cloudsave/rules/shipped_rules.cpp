#include "cloudsave/rules/conflict_policies.h"

#include <cmath>
#include <limits>

namespace qeld::cloudsave::policies {
namespace {

// Not a number lies below every number and equals itself.
int Compare(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) == std::isnan(b) ? 0 : std::isnan(a) ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

template <class T>
int Compare(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The save with the greatest value, or none when one lacks it or another shares the greatest.
template <class Value>
SharedSave Highest(const CloudSaveConflict& conflict, Value valueOf) {
    SharedSave best;
    bool tie = false;
    for (const SharedSave& save : conflict.saves) {
        const auto value = valueOf(*save);
        if (!value)
            return nullptr;
        if (!best) {
            best = save;
            continue;
        }
        const int order = Compare(*value, *valueOf(*best));
        if (order > 0) {
            best = save;
            tie = false;
        } else if (order == 0) {
            tie = true;
        }
    }
    return tie ? nullptr : best;
}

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

} // namespace

void CheckRuleEntry(const SharedConflict& conflict, const engine::CancellationToken& token) {
    if (!conflict)
        throw ArgumentError::Missing("conflict");
    if (token.IsCancelled())
        throw engine::TaskCancelled();
}

engine::Task<SharedBytes> NewestWins(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave winner =
        conflict->playthroughsDiffer ? nullptr : Highest(*conflict, [](const ConflictingSave& save) {
            return std::optional(save.metadata.timestampUtc.ticks);
        });
    co_return Answer(*conflict, winner, "NewestWins");
}

engine::Task<SharedBytes> LongestPlaytime(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave winner =
        conflict->playthroughsDiffer ? nullptr : Highest(*conflict, [](const ConflictingSave& save) {
            return save.metadata.hints.playtimeSeconds;
        });
    co_return Answer(*conflict, winner, "LongestPlaytime");
}

engine::Task<SharedBytes> HighestProgress(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave winner =
        conflict->playthroughsDiffer ? nullptr : Highest(*conflict, [](const ConflictingSave& save) {
            return save.metadata.hints.progressScore;
        });
    co_return Answer(*conflict, winner, "HighestProgress");
}

engine::Task<SharedBytes> PreferLocal(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave winner =
        conflict->playthroughsDiffer ? nullptr : NewestOf(*conflict, CloudSaveOrigin::Local);
    co_return Answer(*conflict, winner, "PreferLocal");
}

engine::Task<SharedBytes> PreferCloud(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave winner =
        conflict->playthroughsDiffer ? nullptr : NewestOf(*conflict, CloudSaveOrigin::Cloud);
    co_return Answer(*conflict, winner, "PreferCloud");
}

engine::Task<SharedBytes> NewerPlaythroughWins(SharedConflict conflict, engine::CancellationToken token) {
    CheckRuleEntry(conflict, token);
    const SharedSave winner =
        !conflict->playthroughsDiffer ? nullptr : Highest(*conflict, [](const ConflictingSave& save) {
            const auto started = save.metadata.playthroughStartedUtc;
            return std::optional(started ? started->ticks : std::numeric_limits<std::int64_t>::min());
        });
    co_return Answer(*conflict, winner, "NewerPlaythroughWins");
}

} // namespace qeld::cloudsave::policies
