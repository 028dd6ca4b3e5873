#pragma once

#include "cloudsave/records/conflict.h"

#include <string_view>
#include <vector>

// The conflict rules that the library ships, and the ways to build a rule from others or from the game's
// own functions.
//
// A rule answers the winning payload or declines with none, and records on the conflict what it did: a
// winner through Decide, a refusal by appending its name to `declined`. The library never picks a winner by
// itself: every automatic rule steps aside on a tie and when the playthroughs differ, so a chain that must
// always decide ends with Merge. Rules hold no state between conflicts and run on the main thread.
namespace qeld::cloudsave::policies {

constexpr std::string_view GAME_RULE = "The game's own rule";
constexpr std::string_view GAME_MERGE = "The game's merge";
constexpr std::string_view PLAYER_CHOICE = "The player's choice";

// What every rule does first: a missing conflict is an argument error, a cancelled token ends the rule.
void CheckRuleEntry(const SharedConflict& conflict, const engine::CancellationToken& token);

// The save with the latest timestamp.
engine::Task<SharedBytes> NewestWins(SharedConflict conflict, engine::CancellationToken token);
engine::Task<SharedBytes> LongestPlaytime(SharedConflict conflict, engine::CancellationToken token);
engine::Task<SharedBytes> HighestProgress(SharedConflict conflict, engine::CancellationToken token);
// The newest save of this device, or of the cloud (versions kept on the device count as the cloud's).
engine::Task<SharedBytes> PreferLocal(SharedConflict conflict, engine::CancellationToken token);
engine::Task<SharedBytes> PreferCloud(SharedConflict conflict, engine::CancellationToken token);
// Only between playthroughs: the one started last, the original counting as the earliest.
engine::Task<SharedBytes> NewerPlaythroughWins(SharedConflict conflict, engine::CancellationToken token);

// Shows the game's picker: the save the player chose, or none when no picker could be shown.
using Picker =
    std::function<engine::Task<SharedSave>(SharedConflict conflict, engine::CancellationToken token)>;
// Builds the payload that joins the competing saves. Asked whether or not the playthroughs differ.
using MergeFunction =
    std::function<engine::Task<SharedBytes>(SharedConflict conflict, engine::CancellationToken token)>;

CloudSaveConflictResolver AskPlayer(Picker prompt);
CloudSaveConflictResolver Merge(MergeFunction merge);
// Tries each member in turn until one decides; the decider then reads "NAME, member 2 of 3 in the chain".
CloudSaveConflictResolver Chain(std::vector<CloudSaveConflictResolver> resolvers);
// Reports the rule under a name of the game's own, in place of the names of its parts.
CloudSaveConflictResolver Named(std::string name, CloudSaveConflictResolver rule);

} // namespace qeld::cloudsave::policies

namespace qeld::cloudsave {

// Runs the document's rule over one conflict and records who decided. A rule that decided nothing is a
// CloudSaveException saying why, so that nothing is written and both saves stay for the next sync; a
// failure of the rule itself leaves as it was, before `theRuleAnswered` is set.
engine::Task<SharedBytes> ResolveConflictAsync(SharedConflict conflict, CloudSaveConflictResolver resolver,
                                               engine::CancellationToken token);

} // namespace qeld::cloudsave
