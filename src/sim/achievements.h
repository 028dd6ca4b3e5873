#pragma once

#include "core/duration.h"
#include "core/item_block.h"
#include "sim/harvest_window.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

struct HatSO;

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

// What the achievements have counted in one run of the game. One lives in the game's run state.
struct AchievementsState {
    // While false, nothing is counted: the save has research above its highest level.
    std::atomic<bool> counted = true;

    std::recursive_mutex mutex;
    IStatsStore* store = nullptr;
    HarvestWindow window;
    ItemBlock best;
    ItemBlock totals;
    std::set<std::string, std::less<>> unlockedAchievements;
    std::set<int> unlockedItemHats;
    // Puts an earned hat on the player's farm; the farm's scene sets it, under the mutex, for as long as it
    // lives.
    std::function<void(const HatSO&)> grantHat;
};

// The player's statistics and achievements, and the hats that reward them. For each item it keeps
// the harvest of the last simulated minute, the best such minute, and the total.
//
// Every call is safe on any thread. The lock is taken after a simulation's and before the store's.
class Achievements {
public:
    // The game hands in its state at the start of a run and null as that state goes. Without one, nothing
    // is counted and every sum is empty.
    static void Use(AchievementsState* state) { current = state; }
    static void Release(AchievementsState* state) { current.compare_exchange_strong(state, nullptr); }
    // The gate that the research screen closes for a save with research above its highest level.
    static bool Counted() {
        const AchievementsState* state = current;
        return state && state->counted;
    }
    static void SetCounted(bool counted);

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

private:
    static inline std::atomic<AchievementsState*> current = nullptr;
};

} // namespace qeld
