/*
 * Holds statistics and achievements in plain containers in place of a real store; requesting and
 * storing do nothing.
 */
#pragma once

#include "sim/achievements.h"

#include <map>
#include <utility>

namespace qeld {

// Keeps statistics and achievements where a test can read them.
struct StatsStore : IStatsStore {
    bool SupportsStats() const override { return true; }
    void RequestCurrentStats() override {}
    // Reading an unknown name adds it to `stats` with the value 0.
    int GetStat(std::string_view name) override { return stats[std::string(name)]; }
    void SetStat(std::string_view name, int value) override { stats[std::string(name)] = value; }
    void ResetAllStats() override { stats.clear(); }
    void StoreStats() override {}
    void UnlockAchievement(std::string_view name) override { achievements.emplace_back(name); }
    // Answers true once for each time a test sets the flag.
    bool ConsumeStatsReloadRequest() override { return std::exchange(reloadRequested, false); }

    bool reloadRequested = false;
    std::map<std::string, int> stats;
    std::vector<std::string> achievements;
};

} // namespace qeld
