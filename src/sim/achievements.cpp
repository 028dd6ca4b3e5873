/*
 * Tracks how much of each item is collected, as a rate over a sliding window and as a running
 * total, and hands out hats when a limit is reached. CollectItem feeds the window and the totals;
 * new records and totals are written to the stats store, if there is one, and checked against the
 * hat tables. LoadStats fills the same records and totals back in from the store. All of this
 * lives in the state that `current` points to, and without it the calls that need it do nothing or
 * return an empty block. While counting is off, collecting, incrementing and unlocking are
 * ignored.
 */
#include "sim/achievements.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "sim/harvest_window.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

// Raising this makes the next LoadStats wipe every stat of a store that supports stats.
constexpr int STATS_VERSION = 3;
constexpr std::string_view VERSION_STAT = "version";
constexpr double ITEM_HAT_TOTAL = 1000;

struct GoldenHat {
    std::string_view item;
    double recordPerMinute;
    std::string_view hat;
};
constexpr GoldenHat GOLDEN_HATS[] = {
    {"carrot", 200'000'000, "golden_carrot_hat"},  {"cactus", 20'000'000, "golden_cactus_hat"},
    {"gold", 2'000'000, "golden_gold_hat"},        {"wood", 1'000'000'000, "golden_tree_hat"},
    {"pumpkin", 20'000'000, "golden_pumpkin_hat"}, {"power", 12'000, "golden_sunflower_hat"},
};

struct RewardHat {
    std::string_view earnedBy;
    std::string_view hat;
};
constexpr RewardHat ITEM_HATS[] = {
    {"carrot", "carrot_hat"},     {"cactus", "cactus_hat"},   {"gold", "gold_hat"},
    {"wood", "tree_hat"},         {"pumpkin", "pumpkin_hat"}, {"power", "sunflower_hat"},
    {"iron", "bucket"},           {"coal", "coal_hat"},       {"rice", "rice_hat"},
    {"quartz", "quartz_hat"},     {"bamboo", "bamboo_hat"},   {"dynamite", "dynamite_hat"},
    {"mushroom", "mushroom_hat"},
};
constexpr RewardHat ACHIEVEMENT_HATS[] = {
    {"CAUSE_A_RUNTIME_ERROR", "traffic_cone"},
    {"STACK_OVERFLOW", "traffic_cone_stack"},
    {"HIGHER_ORDER_PROGRAMMING", "wizard_hat"},
};

using State = AchievementsState;

// Stats are ints while the state counts in doubles. NaN has no int to be cast to, so it becomes 0.
int ToStat(double number) {
    return std::isnan(number) ? 0 : engine::SaturatingCast(number);
}

std::string TotalStatName(const std::string& itemName) {
    return "total_" + itemName;
}

bool KeepsStats(State& state) {
    return state.store && state.store->SupportsStats();
}

void SetStat(State& state, std::string_view name, double number) {
    if (state.store)
        state.store->SetStat(name, ToStat(number));
}

// Does nothing for a hat that the resource manager does not find or while no grantHat callback is
// set.
void GrantHat(const State& state, std::string_view hatName) {
    if (const HatSO* hat = ResourceManager::GetHat(hatName); hat && state.grantHat)
        state.grantHat(*hat);
}

void GrantReward(const State& state, std::span<const RewardHat> rewards, std::string_view earnedBy) {
    if (auto reward = std::ranges::find(rewards, earnedBy, &RewardHat::earnedBy); reward != rewards.end())
        GrantHat(state, reward->hat);
}

// Keeps no memory of hats already given: each new record above the limit, and each load of such a
// record, grants the hat again. So grantHat has to bear repeats.
void UnlockGoldenHats(const State& state, std::string_view itemName, double record) {
    for (const GoldenHat& golden : GOLDEN_HATS) {
        if (golden.item == itemName && record >= golden.recordPerMinute)
            GrantHat(state, golden.hat);
    }
}

void UnlockFarmHats(State& state, int itemId) {
    // The limit is tested before the insert, so an item is marked only once it gets there. With a
    // total of 990, collecting 10 reaches 1000 and grants the hat; the next 10 find the id in the
    // set and grant nothing. LoadStats does not clear this set.
    if (state.totals.GetNumber(itemId) >= ITEM_HAT_TOTAL && state.unlockedItemHats.insert(itemId).second)
        GrantReward(state, ITEM_HATS, StringIds::GetItemName(itemId));
}

void UpdateRecord(State& state, int itemId) {
    const double perMinute = state.window.Sum().GetNumber(itemId);
    // Only a higher rate goes on, so equalling the record writes no stat. With a best of
    // 150,000,000 carrots, a window sum of 210,000,000 becomes the new best and passes the golden
    // hat's 200,000,000.
    if (perMinute <= state.best.GetNumber(itemId))
        return;
    const std::string& name = StringIds::GetItemName(itemId);
    state.best.SetNumber(itemId, perMinute);
    SetStat(state, name, perMinute);
    UnlockGoldenHats(state, name, perMinute);
}

void AddToTotal(State& state, int itemId, double number) {
    state.totals.AddItem(itemId, number);
    SetStat(state, TotalStatName(StringIds::GetItemName(itemId)), state.totals.GetNumber(itemId));
    UnlockFarmHats(state, itemId);
}

void ResetOutdatedStats(IStatsStore& store) {
    if (store.GetStat(VERSION_STAT) == STATS_VERSION)
        return;
    store.ResetAllStats();
    // Written after the reset, which would otherwise clear it too; without it the stats would be
    // wiped at every load.
    store.SetStat(VERSION_STAT, STATS_VERSION);
    store.StoreStats();
}

void LoadItemStats(State& state, IStatsStore& store, const ItemSO& item) {
    if (item.trackStats) {
        const int record = store.GetStat(item.itemName);
        state.best.SetNumber(item.itemId, record);
        // Hats are checked on loading too, so a record or total from an earlier session earns its
        // hat without collecting anything more.
        UnlockGoldenHats(state, item.itemName, record);
    }
    if (item.trackTotalStats) {
        state.totals.SetNumber(item.itemId, store.GetStat(TotalStatName(item.itemName)));
        UnlockFarmHats(state, item.itemId);
    }
}

} // namespace

void Achievements::SetCounted(bool counted) {
    if (State* state = current)
        state->counted = counted;
}

// Only swaps the store: records and totals stay as they are until LoadStats is called. With null,
// counting goes on in memory alone.
void Achievements::SetStore(IStatsStore* store) {
    State* state = current;
    if (!state)
        return;
    std::scoped_lock lock(state->mutex);
    state->store = store;
}

void Achievements::LoadStats() {
    State* state = current;
    if (!state)
        return;
    std::scoped_lock lock(state->mutex);
    // Cleared before the store is asked, so that without a store that supports stats everything
    // starts from zero.
    state->window = {};
    state->best = {};
    state->totals = {};
    if (!KeepsStats(*state))
        return;
    // The stats are requested before any is read, and outdated ones are reset before the items
    // load, so that no old record gets into the state.
    state->store->RequestCurrentStats();
    ResetOutdatedStats(*state->store);
    for (const ItemSO* item : ResourceManager::GetAllItems())
        LoadItemStats(*state, *state->store, *item);
}

void Achievements::ReloadStatsIfRequested() {
    State* state = current;
    if (!state)
        return;
    std::scoped_lock lock(state->mutex);
    // LoadStats locks the same mutex again while it is held here, so the mutex must be one that
    // its owner may lock twice.
    if (state->store && state->store->ConsumeStatsReloadRequest())
        LoadStats();
}

void Achievements::CollectItem(int itemId, double number, Duration currentTime, Duration collectionDuration,
                               bool trackRate, bool trackTotal) {
    State* state = current;
    if (!state || !state->counted)
        return;
    std::scoped_lock lock(state->mutex);
    if (trackRate) {
        state->window.Add(itemId, number, currentTime, collectionDuration);
        UpdateRecord(*state, itemId);
    }
    if (trackTotal)
        AddToTotal(*state, itemId, number);
}

void Achievements::IncrementStat(std::string_view statName, int increment) {
    State* state = current;
    if (!state)
        return;
    std::scoped_lock lock(state->mutex);
    // Added as doubles, so that a stat of 2,147,483,647 plus 1 does not overflow an int before
    // ToStat converts it. KeepsStats also makes sure that there is a store to read from.
    if (state->counted && KeepsStats(*state))
        SetStat(*state, statName, static_cast<double>(state->store->GetStat(statName)) + increment);
}

void Achievements::UnlockAchievement(std::string_view achievement) {
    State* state = current;
    if (!state)
        return;
    std::scoped_lock lock(state->mutex);
    // An achievement reached while counting is off is not remembered, so it can still be unlocked
    // later.
    if (!state->counted || state->unlockedAchievements.contains(achievement))
        return;
    state->unlockedAchievements.emplace(achievement);
    GrantReward(*state, ACHIEVEMENT_HATS, achievement);
    if (state->store) {
        state->store->UnlockAchievement(achievement);
        // Stored at once, whereas CollectItem and IncrementStat only set their stats. The hat
        // above is granted even without a store.
        state->store->StoreStats();
    }
}

void Achievements::UpdateSum(Duration currentTime) {
    State* state = current;
    if (!state)
        return;
    std::scoped_lock lock(state->mutex);
    state->window.DropExpired(currentTime);
}

ItemBlock Achievements::GetSum() {
    State* state = current;
    if (!state)
        return {};
    std::scoped_lock lock(state->mutex);
    // Takes no time and so expires nothing itself; UpdateSum is what drops old entries when
    // nothing is being collected.
    return state->window.Sum();
}

ItemBlock Achievements::GetBest() {
    State* state = current;
    if (!state)
        return {};
    std::scoped_lock lock(state->mutex);
    return state->best;
}

std::vector<std::string>
Achievements::GetUnlockedHatNames(const std::function<bool(std::string_view)>& isUnlocked) {
    std::vector<std::string> names;
    // Generic because the golden hats have another type than the other two tables; all it needs is
    // a `hat` member. The names come out in table order, golden hats first.
    const auto addFrom = [&](const auto& rewards) {
        for (const auto& reward : rewards) {
            if (isUnlocked(reward.hat))
                names.emplace_back(reward.hat);
        }
    };
    addFrom(GOLDEN_HATS);
    addFrom(ITEM_HATS);
    addFrom(ACHIEVEMENT_HATS);
    return names;
}

} // namespace qeld
