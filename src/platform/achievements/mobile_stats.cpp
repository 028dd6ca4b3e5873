/*
 * Tracks stat values and carries achievements from earned to accepted by the game service. SetStat
 * raises a value and queues the threshold unlocks it earns; the main thread asks NextUnlock and
 * NextStepPush for one request at a time and reports the outcome through the Accepted and Failed
 * methods. RequestCurrentStats must run before FlushTo writes anything, and merges the stored
 * state into what memory already holds. Methods ending in Locked expect the caller to hold the
 * mutex, which is not recursive, so they must not call the public methods that take it.
 */
#include "platform/achievements/mobile_stats.h"

#include "engine/base/files/preferences.h"
#include "engine/base/log.h"
#include "engine/base/text/strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace qeld {
namespace {

constexpr std::string_view STAT_PREF_PREFIX = "mstat_";
constexpr std::string_view STAT_KEYS_PREF = "mstat_keys";
constexpr std::string_view SENT_UNLOCKS_PREF = "mach_sent";
constexpr std::string_view PENDING_UNLOCKS_PREF = "mach_pending";
constexpr std::string_view VERSION_STAT = "version";
constexpr std::string_view LIST_SEPARATOR = ",";

std::string StatPref(std::string_view key) {
    return fmt::format("{}{}", STAT_PREF_PREFIX, key);
}

// An empty text gives no names, and "a,,b" gives a and b. Names must not contain the separator,
// since JoinList does not escape it.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string_view piece : engine::Split(text, LIST_SEPARATOR)) {
        if (!piece.empty())
            names.emplace_back(piece);
    }
    return names;
}

template <class Names>
std::string JoinList(const Names& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty())
            text += LIST_SEPARATOR;
        text += name;
    }
    return text;
}

} // namespace

std::string AchievementSteps::ToString() const {
    return fmt::format("{}/{}{}", currentSteps, totalSteps, isUnlocked ? " (unlocked)" : "");
}

// Keeps a reference to `ids`, so the map must outlive this object.
MobileStats::MobileStats(bool usesPlayGames, const AchievementIdMap& ids)
    : usesPlayGames(usesPlayGames), ids(ids) {}

int MobileStats::GetStat(std::string_view key) const {
    const std::scoped_lock guard(lock);
    return GetStatLocked(key);
}

int MobileStats::GetStatLocked(std::string_view key) const {
    const auto found = stats.find(key);
    return found != stats.end() ? found->second : 0;
}

void MobileStats::SetStat(std::string_view key, int value) {
    const std::scoped_lock guard(lock);
    SetStatLocked(key, value);
}

void MobileStats::SetStatLocked(std::string_view key, int value) {
    // SetStat("x", -1) stores 2147483647, and as values only grow, "x" then stays there until the
    // stats are reset.
    if (value < 0)
        value = std::numeric_limits<int>::max();
    // With 10 stored, a 10 or a 7 returns here without marking anything dirty or checking
    // thresholds. Only "version" may go from 10 to 7.
    if (const auto found = stats.find(key); found != stats.end()) {
        if (value == found->second || (value < found->second && key != VERSION_STAT))
            return;
        found->second = value;
    } else {
        stats.emplace(key, value);
    }
    if (!dirtyStatKeys.contains(key))
        dirtyStatKeys.emplace(key);
    statsDirty = true;
    for (const AchievementProgressDef* def : AchievementProgressTable::ByStat(key))
        QueueIfEarnedLocked(*def, value);
}

void MobileStats::StoreStats() {
    const std::scoped_lock guard(lock);
    statsDirty |= !dirtyStatKeys.empty();
}

void MobileStats::UnlockAchievement(std::string_view name) {
    const std::scoped_lock guard(lock);
    AddPendingLocked(name);
}

bool MobileStats::IsSentOrPendingLocked(std::string_view name) const {
    return sentUnlocks.contains(name) || std::ranges::find(pendingUnlocks, name) != pendingUnlocks.end();
}

// Raising the same achievement twice is harmless: a name that is queued or already accepted is not
// added again. New names go to the end, which keeps the order in which they are sent.
void MobileStats::AddPendingLocked(std::string_view name) {
    if (IsSentOrPendingLocked(name))
        return;
    pendingUnlocks.emplace_back(name);
    pendingPersistDirty = true;
}

void MobileStats::RemovePendingLocked(std::string_view name) {
    if (std::erase(pendingUnlocks, name) > 0)
        pendingPersistDirty = true;
}

// Reaching the threshold exactly is enough: with a threshold of 10, a value of 10 queues the
// unlock and 9 does not. Incremental achievements are left to NextStepPush.
void MobileStats::QueueIfEarnedLocked(const AchievementProgressDef& def, std::int64_t value) {
    if (def.KindFor(usesPlayGames) == AchievementProgressKind::ThresholdUnlock && value >= def.threshold)
        AddPendingLocked(def.name);
}

void MobileStats::RequestCurrentStats(const engine::Preferences& preferences) {
    const std::scoped_lock guard(lock);
    // The preferences are read once; later calls only repeat the scan over the definitions below.
    if (!std::exchange(loaded, true)) {
        for (const std::string& key : SplitList(preferences.GetString(STAT_KEYS_PREF))) {
            // The simulation may have set stats before this first read, so the larger value wins:
            // 5 in memory and 40 stored gives 40.
            int& value = stats[key];
            value = std::max(value, preferences.GetInt(StatPref(key)));
        }
        for (std::string& name : SplitList(preferences.GetString(SENT_UNLOCKS_PREF)))
            sentUnlocks.insert(std::move(name));
        // The sent names are loaded before this, so a stored pending name that was also accepted
        // is dropped.
        for (const std::string& name : SplitList(preferences.GetString(PENDING_UNLOCKS_PREF))) {
            if (!IsSentOrPendingLocked(name))
                pendingUnlocks.push_back(name);
        }
    }
    // Loaded values did not pass through SetStatLocked, so their thresholds are checked here.
    for (const AchievementProgressDef& def : AchievementProgressTable::All()) {
        if (const auto found = stats.find(def.statKey); found != stats.end())
            QueueIfEarnedLocked(def, found->second);
    }
}

bool MobileStats::IsLoaded() const {
    const std::scoped_lock guard(lock);
    return loaded;
}

// Sent and pending unlocks are kept, so a threshold that is reached again after the reset does not
// send its achievement a second time.
void MobileStats::ResetAllStats(engine::Preferences& preferences) {
    {
        const std::scoped_lock guard(lock);
        for (const auto& [key, value] : stats)
            preferences.DeleteKey(StatPref(key));
        preferences.DeleteKey(STAT_KEYS_PREF);
        stats.clear();
        dirtyStatKeys.clear();
        lastPushedSteps.clear();
        nextStepPushTimes.clear();
        stepRetryTimes.clear();
        statsDirty = false;
    }
    // What did not reach the disk stays in the preferences, and goes with the next flush or pause.
    static_cast<void>(preferences.Save());
}

bool MobileStats::IsDirty() const {
    const std::scoped_lock guard(lock);
    return loaded && (statsDirty || pendingPersistDirty);
}

// Copies what changed under the lock and writes it after releasing it, so the simulation does not
// wait for the disk. Before the first load it returns with the dirty marks intact, and a later
// flush picks the changes up.
void MobileStats::FlushTo(engine::Preferences& preferences) {
    struct Written {
        std::vector<std::pair<std::string, int>> stats;
        std::optional<std::string> statKeys, sent, pending;
    } written;
    {
        const std::scoped_lock guard(lock);
        if (!loaded)
            return;
        if (!dirtyStatKeys.empty()) {
            // at() cannot miss: SetStatLocked and Restored store the value along with the dirty
            // key, and ResetAllStats clears both.
            for (const std::string& key : dirtyStatKeys)
                written.stats.emplace_back(StatPref(key), stats.at(key));
            dirtyStatKeys.clear();
            // The list names all stats, not just the changed ones, because loading finds a stat
            // only through it. Sorting keeps the text independent of the hash map's order.
            std::vector<std::string_view> keys;
            for (const auto& [key, value] : stats)
                keys.push_back(key);
            std::ranges::sort(keys);
            written.statKeys = JoinList(keys);
        }
        if (std::exchange(pendingPersistDirty, false)) {
            written.sent = JoinList(sentUnlocks);
            written.pending = JoinList(pendingUnlocks);
        }
        statsDirty = false;
    }
    for (const auto& [key, value] : written.stats)
        preferences.SetInt(key, value);
    if (written.statKeys)
        preferences.SetString(STAT_KEYS_PREF, *written.statKeys);
    if (written.sent) {
        preferences.SetString(SENT_UNLOCKS_PREF, *written.sent);
        preferences.SetString(PENDING_UNLOCKS_PREF, *written.pending);
    }
    static_cast<void>(preferences.Save());
}

// Leaves the name in the queue until UnlockAccepted removes it, so asking again before the answer
// gives the same achievement. A name without an identifier is passed over and does not hold up
// those behind it.
const AchievementId* MobileStats::NextUnlock(double now) {
    const std::scoped_lock guard(lock);
    if (now < nextUnlockRetryTime)
        return nullptr;
    for (const std::string& name : pendingUnlocks) {
        if (const auto found = ids.find(name); found != ids.end())
            return found->second;
        if (!reportedUnmapped.contains(name)) {
            reportedUnmapped.insert(name);
            engine::LogInfo("Achievement {} has no platform id yet and stays pending", name);
        }
    }
    return nullptr;
}

std::optional<MobileStats::StepPush> MobileStats::NextStepPush(double now) {
    const std::scoped_lock guard(lock);
    for (const AchievementProgressDef& def : AchievementProgressTable::All()) {
        if (def.KindFor(usesPlayGames) != AchievementProgressKind::Incremental)
            continue;
        const auto stat = stats.find(def.statKey);
        if (stat == stats.end() || sentUnlocks.contains(def.name))
            continue;
        // Compared in steps, not stat units, so a stat that grew by less than a step causes no
        // request.
        const int steps = def.StepsFor(stat->second);
        const auto last = lastPushedSteps.find(def.name);
        if (last != lastPushedSteps.end() && last->second >= steps)
            continue;
        if (steps == 0)
            continue;
        const auto nextPush = nextStepPushTimes.find(def.name);
        // After a push at 100, further steps wait until 130, but the push that reaches totalSteps
        // goes out at once.
        if (nextPush != nextStepPushTimes.end() && now < nextPush->second && steps < def.totalSteps)
            continue;
        // The wait after a failure also holds back the completing push, unlike the interval above.
        if (const auto retry = stepRetryTimes.find(def.name);
            retry != stepRetryTimes.end() && retry->second > now)
            continue;
        const auto id = ids.find(def.name);
        if (id == ids.end())
            continue;
        // The interval starts when the push is handed out, not when the service answers, so the
        // same steps are not offered again while the call is running.
        nextStepPushTimes[std::string(def.name)] = now + STEP_PUSH_INTERVAL;
        return StepPush{&def, &id->second->id, steps};
    }
    return std::nullopt;
}

void MobileStats::UnlockAccepted(std::string_view name) {
    const std::scoped_lock guard(lock);
    RemovePendingLocked(name);
    if (sentUnlocks.insert(std::string(name)).second)
        pendingPersistDirty = true;
}

// One retry time covers the whole queue: a failure at 100 holds back all unlocks until 160. Failed
// steps wait per achievement instead.
void MobileStats::UnlockFailed(double now) {
    const std::scoped_lock guard(lock);
    nextUnlockRetryTime = now + UNLOCK_RETRY_INTERVAL;
}

// The accepted count lives only in memory, so a new run pushes the steps again unless Restored has
// supplied the count. Reaching totalSteps counts as the unlock, so the name joins the sent ones,
// which are persisted.
void MobileStats::StepsAccepted(const AchievementProgressDef& def, int steps) {
    const std::scoped_lock guard(lock);
    lastPushedSteps[std::string(def.name)] = steps;
    if (steps >= def.totalSteps) {
        sentUnlocks.insert(std::string(def.name));
        RemovePendingLocked(def.name);
        pendingPersistDirty = true;
    }
}

void MobileStats::StepsFailed(const AchievementProgressDef& def, double now) {
    const std::scoped_lock guard(lock);
    stepRetryTimes[std::string(def.name)] = now + UNLOCK_RETRY_INTERVAL;
}

void MobileStats::Restored(const AchievementProgressDef& def, const AchievementSteps& steps) {
    const std::scoped_lock guard(lock);
    if (steps.isUnlocked) {
        sentUnlocks.insert(std::string(def.name));
        RemovePendingLocked(def.name);
        pendingPersistDirty = true;
    }
    if (def.KindFor(usesPlayGames) != AchievementProgressKind::Incremental || steps.currentSteps <= 0)
        return;
    // The service knows whole steps only, so they give the least value the stat must have had.
    // With 1000 units per step, 3 steps give 3000: a stat of 2500 rises to that and one of 3400
    // stays. The product is taken in 64 bits and capped, as it may exceed an int.
    const auto floor = static_cast<int>(std::min<std::int64_t>(
        std::int64_t(steps.currentSteps) * def.unitsPerStep, std::numeric_limits<int>::max()));
    if (GetStatLocked(def.statKey) < floor) {
        stats[std::string(def.statKey)] = floor;
        dirtyStatKeys.emplace(def.statKey);
        statsDirty = true;
    }
    // Remembering the service's count stops NextStepPush from sending back steps that came from
    // there. A higher count already accepted in this run is kept.
    int& last = lastPushedSteps[std::string(def.name)];
    last = std::max(last, steps.currentSteps);
}

std::vector<std::string> MobileStats::PendingUnlocks() const {
    const std::scoped_lock guard(lock);
    return pendingUnlocks;
}

bool MobileStats::WasSent(std::string_view name) const {
    const std::scoped_lock guard(lock);
    return sentUnlocks.contains(name);
}

} // namespace qeld
