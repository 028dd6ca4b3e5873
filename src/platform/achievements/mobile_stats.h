#pragma once

#include "platform/achievements/achievement_ids.h"
#include "platform/achievements/achievement_progress.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

namespace engine {
class Preferences;
}

// What the game service reports of one achievement.
struct AchievementSteps {
    int currentSteps = 0;
    int totalSteps = 0;
    bool isUnlocked = false;

    std::string ToString() const;
};

// The stats and achievements of a phone: the values, the achievements waiting to be sent and those the
// service accepted, kept in memory and in the preferences.
//
// The simulation thread writes stats and raises achievements while the main thread flushes and picks
// requests; everything shared lies under one lock, which is taken after the simulation's and the game
// achievements' and never held across a preference save or a service call. The preferences are the main
// thread's: the operations that the simulation calls never touch them.
//
// Nothing is written to the preferences before they were first read, so that a flush can never replace
// stored stats with the nearly empty memory of a fresh start.
class MobileStats {
public:
    MobileStats(bool usesPlayGames, const AchievementIdMap& ids);

    // Any thread.
    int GetStat(std::string_view key) const;
    // Stats only grow, but for "version". A negative value is stored as the largest int.
    void SetStat(std::string_view key, int value);
    void StoreStats();
    void UnlockAchievement(std::string_view name);
    bool ConsumeReloadRequest() { return reloadRequested.exchange(false); }

    // Main thread. Reads the preferences on the first call, and queues the unlocks that stats have earned.
    void RequestCurrentStats(const engine::Preferences& preferences);
    bool IsLoaded() const;
    void ResetAllStats(engine::Preferences& preferences);
    bool IsDirty() const;
    void FlushTo(engine::Preferences& preferences);

    // The first pending achievement that has an identifier, unless unlocks wait after a failure. A pending
    // name without one is logged once.
    const AchievementId* NextUnlock(double now);
    struct StepPush {
        const AchievementProgressDef* def = nullptr;
        const PlatformId* id = nullptr;
        int steps = 0;
    };
    // The first achievement whose stat has earned steps that the service has not seen, at most one push
    // every 30 s each but for the completing one.
    std::optional<StepPush> NextStepPush(double now);

    void UnlockAccepted(std::string_view name);
    void UnlockFailed(double now);
    void StepsAccepted(const AchievementProgressDef& def, int steps);
    void StepsFailed(const AchievementProgressDef& def, double now);
    // Takes over what the service kept of an achievement, and asks the game to reload its stats at the end.
    void Restored(const AchievementProgressDef& def, const AchievementSteps& steps);
    void RestoreEnded() { reloadRequested = true; }

    std::vector<std::string> PendingUnlocks() const;
    bool WasSent(std::string_view name) const;

    static constexpr double STEP_PUSH_INTERVAL = 30;
    static constexpr double UNLOCK_RETRY_INTERVAL = 60;

private:
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    template <class T>
    using ByName = boost::unordered_flat_map<std::string, T, NameHash, std::equal_to<>>;

    bool IsSentOrPendingLocked(std::string_view name) const;
    void AddPendingLocked(std::string_view name);
    void RemovePendingLocked(std::string_view name);
    void QueueIfEarnedLocked(const AchievementProgressDef& def, std::int64_t value);
    int GetStatLocked(std::string_view key) const;
    void SetStatLocked(std::string_view key, int value);

    const bool usesPlayGames;
    const AchievementIdMap& ids;

    mutable std::mutex lock;
    ByName<int> stats;
    std::set<std::string, std::less<>> dirtyStatKeys;
    std::vector<std::string> pendingUnlocks;
    std::set<std::string, std::less<>> sentUnlocks;
    ByName<int> lastPushedSteps;
    ByName<double> nextStepPushTimes;
    ByName<double> stepRetryTimes;
    std::set<std::string, std::less<>> reportedUnmapped;
    bool loaded = false;
    bool statsDirty = false;
    bool pendingPersistDirty = false;
    double nextUnlockRetryTime = 0;
    std::atomic<bool> reloadRequested = false;
};

} // namespace qeld
