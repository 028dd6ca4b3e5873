/*
 * Keeps what belongs to one farm: items, research levels, drones and the grid. Start creates the
 * first drone, applies saved research, builds the world and then starts the clocks that hand out
 * water and fertilizer and use up power. Unlock stores a new research level and passes it to
 * OnLevelChanged for its effects on the world and on speed. Gaining or losing power changes
 * MaxSpeedFactor, so CollectItems and UsePower adjust the running speed. A drone's id is its index
 * in the drone list, so removing one leaves an empty slot instead of moving the others.
 */
#include "sim/farm.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "content/entities/crops/bamboo.h"
#include "content/hats/hat.h"
#include "core/helper.h"
#include "engine/base/text/unicode.h"
#include "script/values/execute_exception.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qeld {
namespace {

// Levels multiply: level 2 gives 1.5 * 1.5 = 2.25, and power doubles that to 4.5.
constexpr double SPEED_PER_LEVEL = 1.5;
constexpr double POWER_SPEED_FACTOR = 2;
constexpr int BIG_FARM_LEVEL = 9;

constexpr Duration USE_POWER_INTERVAL = Duration::FromSeconds(0.2);
constexpr double BASE_GRANT_SECONDS = 20;
// A level from an edited save could halve the interval to nothing, which would stop the clock.
constexpr Duration MIN_GRANT_INTERVAL = Duration::FromSeconds(0.001);

bool IsUpperAscii(char c) {
    return c >= 'A' && c <= 'Z';
}

// How many hand-outs of `factor` each, at most `wanted`, add up to the same count in one sum as one
// by one: all of them, as long as every count on the way is a whole number that a double holds exactly.
std::uint64_t ExactGrantRuns(double count, int factor, std::uint64_t wanted) {
    constexpr double EXACT_LIMIT = 9007199254740992.0; // 2^53
    if (factor == 0)
        return wanted;
    if (factor < 0 || count < 0 || count > EXACT_LIMIT || std::floor(count) != count)
        return 0;
    // With the count 10 below the limit and a factor of 4, floor(10 / 4) = 2 hand-outs can be
    // joined. The cast happens only below `wanted`, so it cannot overflow.
    const double exact = std::floor((EXACT_LIMIT - count) / factor);
    return exact < static_cast<double>(wanted) ? static_cast<std::uint64_t>(exact) : wanted;
}

// Needs a block with at least one count that is not zero, as nothing else ends the loop;
// CollectItems turns empty blocks away first.
int FirstItemId(const ItemBlock& items) {
    int itemId = 0;
    while (items.GetNumber(itemId) == 0)
        ++itemId;
    return itemId;
}

} // namespace

Farm::Farm(Simulation& sim, const SimulationSetup& setup)
    : sim(sim), grid(*this, sim, setup.world), items(setup.items) {}

void Farm::Start(const SimulationSetup& setup) {
    drones.push_back(std::make_unique<Drone>(sim, engine::Vec2i(0), 0));
    for (std::string_view name : START_UNLOCKS)
        Unlock(name, 1);

    // The world is built once, at its final size and with all the research that shapes its ground.
    std::optional<SavedResearch> expansion;
    // Expansion is put aside and applied last; if it occurs twice, the later entry counts.
    for (const std::string& text : setup.unlocks) {
        SavedResearch saved = SavedResearch::Parse(text, setup.resetUnlocks);
        if (saved.name == "expand")
            expansion = std::move(saved);
        else
            ApplySavedResearch(saved);
    }
    if (expansion)
        ApplySavedResearch(*expansion);
    if (grid.Cells().empty())
        grid.GenerateWorld();

    // Set up after all research is applied, so that each clock starts at its final level. The
    // clocks hold references to these elements, which must therefore stay in place.
    grants = {Grant{"watering", StringIds::WaterItemId}, Grant{"fertilizer", StringIds::FertilizerItemId}};
    for (Grant& grant : grants) {
        grant.SetLevel(NumUnlocked(grant.researchName));
        StartGrant(grant);
    }
    StartPowerUse();
}

void Farm::ApplySavedResearch(const SavedResearch& saved) {
    Unlock(saved.name, saved.level);
    if (const UnlockSO* unlockSO = ResourceManager::GetUnlock(saved.name); unlockSO && saved.level > 0)
        UnlockAllIn(*unlockSO);
}

int Farm::NumUnlocked(const UnlockSO& unlockSO) const {
    return NumUnlocked(unlockSO.unlockName);
}

bool Farm::IsUnlocked(std::string_view name) const {
    return (std::ranges::any_of(name, IsUpperAscii) ? NumUnlocked(engine::ToLower(name))
                                                    : NumUnlocked(name)) > 0;
}

void Farm::AssertUnlocked(std::string_view dependency, int wordStart, int wordEnd) const {
    if (IsUnlocked(dependency))
        return;
    const UnlockSO* grantor = ResourceManager::GetUnlockOf(dependency);
    if (!grantor)
        grantor = ResourceManager::GetUnlockOf(engine::ToLower(dependency));
    ExecuteException error = grantor ? ExecuteException("error_missing_x_unlock", {grantor})
                                     : ExecuteException("error_missing_unlock");
    error.startIndex = wordStart;
    error.endIndex = wordEnd;
    throw error;
}

void Farm::AssertUnlocked(const EntitySO& kind) const {
    if (research.Get(kind) <= 0)
        AssertUnlocked(kind.objectName);
}

void Farm::Unlock(std::string_view name, int level) {
    const std::string key = engine::ToLower(name);
    // An unchanged level must stop here, or setting it again would rebuild the world for expand.
    if (NumUnlocked(key) == level)
        return;
    // Read before the level changes, because OnLevelChanged compares the running speed with the
    // old maximum.
    const double previousMaxSpeed = MaxSpeedFactor();
    research.Set(key, level);
    for (Grant& grant : grants) {
        if (grant.researchName == key) {
            grant.SetLevel(NumUnlocked(key));
            sim.ClocksChanged();
        }
    }
    OnLevelChanged(key, level, previousMaxSpeed);
}

// From speed level 1 to 2 without power, a program running at 1.5 goes on at 2.25, while one at 1
// keeps its speed.
void Farm::OnLevelChanged(std::string_view name, int level, double previousMaxSpeed) {
    if (name == "expand") {
        grid.GenerateExpandedWorld();
        if (level > 0)
            sim.UnlockAchievement("EXPAND");
        if (level >= BIG_FARM_LEVEL)
            sim.UnlockAchievement("BIG_FARM");
    } else if (name == "speed") {
        // A program that has slowed itself down stays slow.
        if (sim.SpeedFactor() == previousMaxSpeed)
            sim.ChangeExecutionSpeed(MaxSpeedFactor());
    } else if (name == "mining") {
        sim.diggingSpeedFactor = GetDiggingSpeed();
    }
}

void Farm::UnlockAllIn(const UnlockSO& unlockSO) {
    for (std::string_view granted : unlockSO.unlocks) {
        if (granted.empty() || granted == unlockSO.unlockName)
            continue;
        // A leading digit is the level needed: an entry starting with 3 is passed over until the
        // research reaches level 3, then granted under the rest of its name.
        if (engine::IsAsciiDigit(granted.front())) {
            if (NumUnlocked(unlockSO) < granted.front() - '0')
                continue;
            granted.remove_prefix(1);
        }
        // As Unlock runs before the recursion, this also ends the descent when two kinds of
        // research grant each other.
        if (IsUnlocked(granted))
            continue;
        Unlock(granted, 1);
        if (const UnlockSO* grantedResearch = ResourceManager::GetUnlock(granted))
            UnlockAllIn(*grantedResearch);
    }
}

bool Farm::CanBuy(const UnlockSO& unlockSO, bool requireParent) const {
    const AdditionalUnlockRequirement& requirement = unlockSO.additionalUnlockRequirement;
    const bool lacksParent =
        requireParent && !unlockSO.parentUnlock.empty() && !IsUnlocked(unlockSO.parentUnlock);
    const bool lacksRequirement =
        !requirement.unlockName.empty() && NumUnlocked(requirement.unlockName) < requirement.level;
    const bool forbidden =
        sim.singleDrone && (unlockSO.unlockName == "megafarm" || unlockSO.unlockName == "expand");
    return !lacksParent && !lacksRequirement && !forbidden && NumUnlocked(unlockSO) < unlockSO.maxUnlockLevel;
}

bool Farm::UnlockOrUpgrade(const UnlockSO& unlockSO, bool requireParent) {
    // CanBuy has to come first, since Remove takes the items. The price is that of the present
    // level, before the raise.
    if (!CanBuy(unlockSO, requireParent) || !items.Remove(GetUnlockCost(unlockSO)))
        return false;
    Unlock(unlockSO.unlockName, NumUnlocked(unlockSO) + 1);
    UnlockAllIn(unlockSO);
    MarkDirty();
    return true;
}

bool Farm::UnlockHat(const HatSO& hatSO) {
    if (IsUnlocked(hatSO.hatName))
        return false;
    Unlock(hatSO.hatName, 1);
    return IsUnlocked(hatSO.hatName);
}

void Farm::ResetUnlocksToMax() {
    for (const UnlockSO* unlockSO : ResourceManager::GetAllUnlocks()) {
        if (unlockSO->IsMultiUnlock() && NumUnlocked(*unlockSO) > unlockSO->maxUnlockLevel)
            Unlock(unlockSO->unlockName, unlockSO->maxUnlockLevel);
    }
    MarkDirty();
}

ItemBlock Farm::GetUnlockCost(const UnlockSO& unlockSO, int numUnlocked) const {
    // -1 stands for the present level; any other number gives the price at that level.
    return UnlockCostAt(unlockSO, numUnlocked == -1 ? NumUnlocked(unlockSO) : numUnlocked);
}

ItemBlock Farm::GetSeedCost(const EntitySO& kind) const {
    // A free seed stays free at every level of research, so its level is not looked up.
    return kind.cost.IsEmpty() ? ItemBlock() : kind.Cost(NumUnlocked(kind.PriceResearch()));
}

bool Farm::HasPower() const {
    return items.GetNumber(StringIds::PowerItemId) > 0;
}

double Farm::MaxSpeedFactor() const {
    return std::pow(SPEED_PER_LEVEL, NumUnlocked("speed")) * (HasPower() ? POWER_SPEED_FACTOR : 1);
}

double Farm::GetDiggingSpeed() const {
    return std::pow(SPEED_PER_LEVEL, NumUnlocked("mining"));
}

int Farm::MaxDrones() const {
    return Helper::NumDrones(NumUnlocked("megafarm"));
}

void Farm::MarkDirty() const {
    if (sim.simRunner)
        sim.simRunner->SetDirty();
}

void Farm::CollectItems(const ItemBlock& collected, engine::Vec3 localPos, Duration collectionDuration) {
    if (collected.IsEmpty())
        return;

    // Worked out before the items are added, since afterwards HasPower is true and the old maximum
    // is lost. A program running below the maximum keeps its speed.
    const bool speedsUp = collected.GetNumber(StringIds::PowerItemId) > 0 && !HasPower() &&
                          sim.SpeedFactor() == MaxSpeedFactor();
    items.Add(collected);
    if (speedsUp) {
        // Use counted while there was no power must not be charged to the new supply.
        usedPower = 0;
        sim.ChangeExecutionSpeed(MaxSpeedFactor());
    }

    MarkDirty();
    sim.RecordCollectedItems(collected, collectionDuration);
    if (sim.ShowsDecorations())
        sim.simRunner->CollectItemEffect(FirstItemId(collected), localPos);
}

void Farm::CollectItem(int itemId, double n, engine::Vec3 localPos, Duration collectionDuration) {
    CollectItems(ItemBlock(itemId, n), localPos, collectionDuration);
}

void Farm::Grant::SetLevel(int newLevel) {
    level = newLevel;
    // Each level halves the 20 seconds: level 3 gives 2.5. From level 15 on, where 20 / 32768 is
    // about 0.0006 seconds, the minimum holds.
    interval = std::max(Duration::FromSeconds(std::ldexp(BASE_GRANT_SECONDS, -level)), MIN_GRANT_INTERVAL);
}

// The callback is small enough to need no allocation.
void Farm::StartGrant(const Grant& grant) {
    const auto give = [this, &grant] {
        if (grant.level > 0)
            items.AddItem(grant.itemId, GrantFactor());
        return grant.interval;
    };
    // Tells how many runs can be passed over and made up by passOver in one sum. At level 0 a run
    // adds nothing, so all of them can.
    const auto idleRuns = [this, &grant](std::uint64_t wanted) {
        return grant.level > 0 ? ExactGrantRuns(items.GetNumber(grant.itemId), GrantFactor(), wanted)
                               : wanted;
    };
    const auto passOver = [this, &grant](std::uint64_t runs) {
        if (grant.level > 0)
            items.AddItem(grant.itemId, static_cast<double>(runs) * GrantFactor());
    };
    sim.StartClock(give, grant.interval, {idleRuns, passOver}, TimerQueue::ClockScope::Farm);
}

int Farm::GrantFactor() const {
    return sim.simRunner ? sim.simRunner->HarvestFactor() : 1;
}

void Farm::StartPowerUse() {
    const auto tick = [this] {
        UsePower();
        return USE_POWER_INTERVAL;
    };
    // With nothing used, a tick leaves the count as it is; with no power, it only zeroes the count.
    const auto idleRuns = [this](std::uint64_t wanted) {
        if (!HasPower())
            return wanted;
        return usedPower == 0 && sim.SpeedFactor() <= MaxSpeedFactor() ? wanted : 0;
    };
    const auto passOver = [this](std::uint64_t runs) {
        if (runs > 0)
            usedPower = 0;
    };
    powerTick = sim.StartClock(tick, USE_POWER_INTERVAL, {idleRuns, passOver});
}

void Farm::UsePower() {
    if (HasPower()) {
        // The use is taken off first, because it may end the power. At speed level 2 the maximum
        // then falls from 4.5 to 2.25, and a faster program is slowed to it.
        items.SetNumber(StringIds::PowerItemId, items.GetNumber(StringIds::PowerItemId) - usedPower);
        if (sim.SpeedFactor() > MaxSpeedFactor())
            sim.ChangeExecutionSpeed(MaxSpeedFactor());
    }
    usedPower = 0;
}

void Farm::ThrowMissingDrone(int droneId) const {
    // An id outside the list makes at() throw its own error, a negative one too, since the cast
    // makes it huge. The throw below is for an empty slot.
    [[maybe_unused]] const auto& drone = drones.at(static_cast<std::size_t>(droneId));
    throw std::out_of_range("That drone has been removed.");
}

int Farm::AddDrone(int droneId) {
    ++droneGeneration;
    // The first empty slot is reused, and its index is the new id: slots 0, empty, 2 give id 1.
    // The limit is tested only when the list has to grow.
    const auto newId = static_cast<int>(std::find(drones.begin(), drones.end(), nullptr) - drones.begin());
    if (newId == std::ssize(drones)) {
        if (newId >= MaxDrones())
            throw ExecuteException("error_max_drones_reached");
        drones.emplace_back();
    }
    drones[static_cast<std::size_t>(newId)] = std::make_unique<Drone>(sim, DroneAt(droneId).pos, newId);
    return newId;
}

void Farm::RemoveDrone(int droneId) {
    // The main role passes on before the drop, so mainDroneId is already up to date when DropDrone
    // tells the controllers. With no other drone left, the id stays as it is.
    if (droneId == mainDroneId) {
        const auto successor = std::ranges::find_if(
            drones, [&](const auto& drone) { return drone && drone->droneId != droneId; });
        if (successor != drones.end())
            mainDroneId = (*successor)->droneId;
    }
    DropDrone(droneId);
}

void Farm::RemoveSpawnedDrones() {
    for (int droneId = static_cast<int>(drones.size()) - 1; droneId >= 0; --droneId) {
        if (droneId != mainDroneId)
            DropDrone(droneId);
    }
    // Only the main drone is left and moves to slot 0, so its id has to become 0 as well.
    // Controllers may still know it by the old id and are told of the change.
    std::erase(drones, nullptr);

    const int oldId = std::exchange(mainDroneId, 0);
    MainDrone().droneId = 0;
    if (oldId != 0) {
        for (GridController* controller : grid.controllers.All())
            controller->OnDroneChangedId(oldId, 0);
    }
}

void Farm::DropDrone(int droneId) {
    std::unique_ptr<Drone>& drone = drones.at(static_cast<std::size_t>(droneId));
    if (drone) {
        // The copy keeps the hat alive while OnUnequip runs, even if the drone's own pointer
        // changes.
        std::shared_ptr(drone->hat)->OnUnequip();
        if (const auto bamboo = grid.GetSharedEntity<Bamboo>(drone->pos))
            bamboo->OnDroneLeft(droneId);
    }
    // Controllers are told even when the slot was empty already; a drone that is there is
    // destroyed only after them.
    for (GridController* controller : grid.controllers.All())
        controller->OnDroneRemoved(droneId);
    drone.reset();
}

} // namespace qeld
