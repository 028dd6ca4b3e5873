#pragma once

#include "core/duration.h"
#include "core/item_block.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// Where the platform keeps statistics and achievements. It is called from any thread.
class IStatsStore {
public:
    virtual ~IStatsStore() = default;

    virtual bool SupportsStats() const = 0;
    virtual void RequestCurrentStats() = 0;
    // 0 for a statistic that was never set.
    virtual int GetStat(std::string_view name) = 0;
    virtual void SetStat(std::string_view name, int value) = 0;
    virtual void ResetAllStats() = 0;
    virtual void StoreStats() = 0;
    virtual void UnlockAchievement(std::string_view name) = 0;
    // True once after the store has taken over stats from elsewhere.
    virtual bool ConsumeStatsReloadRequest() = 0;
};

// The player's statistics and achievements, and the hats that reward them. For each item it keeps
// the harvest of the last simulated minute, the best such minute, and the total.
//
// Every call is safe on any thread. The lock is taken after a simulation's and before the store's.
class Achievements {
public:
    // Forgets the run, for a game that starts again in the same process.
    static void ResetStatics();
    // Without a store, nothing outlasts the run. Set null before the store is destroyed.
    static void SetStore(IStatsStore* store);

    // Reads the records and totals from the store, and grants the hats that they have earned.
    static void LoadStats();
    // Called every frame.
    static void ReloadStatsIfRequested();

    // A harvest that took longer than a second to grow is spread over that time.
    static void CollectItem(int itemId, double number, Duration currentTime, Duration collectionDuration,
                            bool trackRate, bool trackTotal);
    static void IncrementStat(std::string_view statName, int increment);
    // Only the first call for a name counts.
    static void UnlockAchievement(std::string_view achievement);

    // Forgets the harvests that are more than a minute old.
    static void UpdateSum(Duration currentTime);
    static ItemBlock GetSum();
    static ItemBlock GetBest();

    // The reward hats that pass the test.
    static std::vector<std::string>
    GetUnlockedHatNames(const std::function<bool(std::string_view)>& isUnlocked);

    // While false, nothing is counted: the save has research above its highest level.
    static inline std::atomic<bool> enabled = true;
};

} // namespace qeld
