#include "sim/achievements.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "sim/harvest_window.h"
#include "sim/runners/main_sim.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace qeld {
namespace {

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

struct Progress {
    HarvestWindow window;
    ItemBlock best;
    ItemBlock totals;
};

struct State {
    IStatsStore* store = nullptr;
    Progress progress;
    std::set<std::string, std::less<>> unlockedAchievements;
    std::set<int> unlockedItemHats;
};

std::recursive_mutex mutex;
State state;

int ToStat(double number) {
    return std::isnan(number) ? 0 : engine::SaturatingCast(number);
}

std::string TotalStatName(const std::string& itemName) {
    return "total_" + itemName;
}

bool KeepsStats() {
    return state.store && state.store->SupportsStats();
}

void SetStat(std::string_view name, double number) {
    if (state.store)
        state.store->SetStat(name, ToStat(number));
}

void GrantHat(std::string_view hatName) {
    const HatSO* hat = ResourceManager::GetHat(hatName);
    if (MainSim* mainSim = MainSim::Inst(); hat && mainSim)
        mainSim->UnlockHat(*hat);
}

void GrantReward(std::span<const RewardHat> rewards, std::string_view earnedBy) {
    if (auto reward = std::ranges::find(rewards, earnedBy, &RewardHat::earnedBy); reward != rewards.end())
        GrantHat(reward->hat);
}

void UnlockGoldenHats(std::string_view itemName, double record) {
    for (const GoldenHat& golden : GOLDEN_HATS) {
        if (golden.item == itemName && record >= golden.recordPerMinute)
            GrantHat(golden.hat);
    }
}

void UnlockFarmHats(int itemId) {
    if (state.progress.totals.GetNumber(itemId) >= ITEM_HAT_TOTAL &&
        state.unlockedItemHats.insert(itemId).second)
        GrantReward(ITEM_HATS, StringIds::GetItemName(itemId));
}

void UpdateRecord(int itemId) {
    const double perMinute = state.progress.window.Sum().GetNumber(itemId);
    if (perMinute <= state.progress.best.GetNumber(itemId))
        return;
    const std::string& name = StringIds::GetItemName(itemId);
    state.progress.best.SetNumber(itemId, perMinute);
    SetStat(name, perMinute);
    UnlockGoldenHats(name, perMinute);
}

void AddToTotal(int itemId, double number) {
    state.progress.totals.AddItem(itemId, number);
    SetStat(TotalStatName(StringIds::GetItemName(itemId)), state.progress.totals.GetNumber(itemId));
    UnlockFarmHats(itemId);
}

void ResetOutdatedStats(IStatsStore& store) {
    if (store.GetStat(VERSION_STAT) == STATS_VERSION)
        return;
    store.ResetAllStats();
    store.SetStat(VERSION_STAT, STATS_VERSION);
    store.StoreStats();
}

void LoadItemStats(IStatsStore& store, const ItemSO& item) {
    if (item.trackStats) {
        const int record = store.GetStat(item.itemName);
        state.progress.best.SetNumber(item.itemId, record);
        UnlockGoldenHats(item.itemName, record);
    }
    if (item.trackTotalStats) {
        state.progress.totals.SetNumber(item.itemId, store.GetStat(TotalStatName(item.itemName)));
        UnlockFarmHats(item.itemId);
    }
}

} // namespace

void Achievements::ResetStatics() {
    std::scoped_lock lock(mutex);
    state = {};
    enabled = true;
}

void Achievements::SetStore(IStatsStore* store) {
    std::scoped_lock lock(mutex);
    state.store = store;
}

void Achievements::LoadStats() {
    std::scoped_lock lock(mutex);
    state.progress = {};
    if (!KeepsStats())
        return;
    state.store->RequestCurrentStats();
    ResetOutdatedStats(*state.store);
    for (const ItemSO* item : ResourceManager::GetAllItems())
        LoadItemStats(*state.store, *item);
}

void Achievements::ReloadStatsIfRequested() {
    std::scoped_lock lock(mutex);
    if (state.store && state.store->ConsumeStatsReloadRequest())
        LoadStats();
}

void Achievements::CollectItem(int itemId, double number, Duration currentTime, Duration collectionDuration,
                               bool trackRate, bool trackTotal) {
    if (!enabled)
        return;
    std::scoped_lock lock(mutex);
    if (trackRate) {
        state.progress.window.Add(itemId, number, currentTime, collectionDuration);
        UpdateRecord(itemId);
    }
    if (trackTotal)
        AddToTotal(itemId, number);
}

void Achievements::IncrementStat(std::string_view statName, int increment) {
    std::scoped_lock lock(mutex);
    if (enabled && KeepsStats())
        SetStat(statName, static_cast<double>(state.store->GetStat(statName)) + increment);
}

void Achievements::UnlockAchievement(std::string_view achievement) {
    std::scoped_lock lock(mutex);
    if (!enabled || state.unlockedAchievements.contains(achievement))
        return;
    state.unlockedAchievements.emplace(achievement);
    GrantReward(ACHIEVEMENT_HATS, achievement);
    if (state.store) {
        state.store->UnlockAchievement(achievement);
        state.store->StoreStats();
    }
}

void Achievements::UpdateSum(Duration currentTime) {
    std::scoped_lock lock(mutex);
    state.progress.window.DropExpired(currentTime);
}

ItemBlock Achievements::GetSum() {
    std::scoped_lock lock(mutex);
    return state.progress.window.Sum();
}

ItemBlock Achievements::GetBest() {
    std::scoped_lock lock(mutex);
    return state.progress.best;
}

std::vector<std::string>
Achievements::GetUnlockedHatNames(const std::function<bool(std::string_view)>& isUnlocked) {
    std::vector<std::string> names;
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
