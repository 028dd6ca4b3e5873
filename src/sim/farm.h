#pragma once

#include "core/duration.h"
#include "core/item_block.h"
#include "sim/drone/drone.h"
#include "sim/grid/grid_manager.h"
#include "sim/research_levels.h"
#include "sim/timer_queue.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qeld {

class Simulation;
struct EntitySO;
struct HatSO;
struct SimulationSetup;
struct UnlockSO;

// The state of one farm: its grid, drones, items and research, and the timers that hand out water
// and fertilizer and burn power. A save keeps only the items and SerializeUnlocks; all else is
// rebuilt from them.
class Farm {
public:
    // Building the world reaches back to the farm through `sim.farm`, so that is a step of its own:
    // the simulation stores the new farm and then calls Start.
    Farm(Simulation& sim, const SimulationSetup& setup);
    Farm(const Farm&) = delete;
    void Start(const SimulationSetup& setup);

    // Takes the name as it is, while IsUnlocked and Unlock ignore its case.
    int NumUnlocked(std::string_view name) const { return research.Get(name); }
    int NumUnlocked(const UnlockSO& unlockSO) const;
    bool IsUnlocked(std::string_view name) const;
    // Throws the script error that names the missing research.
    void AssertUnlocked(std::string_view dependency, int wordStart = -1, int wordEnd = -1) const;
    // The same for the name of a kind of entity.
    void AssertUnlocked(const EntitySO& kind) const;

    UnlockLevels GetUnlocks() const { return research.Visible(); }
    const auto& UnlockedKeyWords() const { return research.Keywords(); }
    std::vector<std::string> SerializeUnlocks() const { return research.Serialize(); }

    void Unlock(std::string_view name, int level);
    // Buys the next level. False, with nothing changed, when that is not possible.
    bool UnlockOrUpgrade(const UnlockSO& unlockSO, bool requireParent);
    // True when the hat is new.
    bool UnlockHat(const HatSO& hatSO);
    // Lowers every research that stands above its highest level.
    void ResetUnlocksToMax();

    // The cost of going on from level `numUnlocked`, where -1 is the current level.
    ItemBlock GetUnlockCost(const UnlockSO& unlockSO, int numUnlocked = -1) const;
    ItemBlock GetSeedCost(const EntitySO& kind) const;

    double MaxSpeedFactor() const;
    double GetDiggingSpeed() const;
    int MaxDrones() const;

    // Adds a yield to the items, with its statistics and its flight to the piggy bank.
    void CollectItems(const ItemBlock& collected, engine::Vec3 localPos, Duration collectionDuration);
    void CollectItem(int itemId, double n, engine::Vec3 localPos, Duration collectionDuration);

    // The drone of that id, which must exist.
    Drone& DroneAt(int droneId) const {
        const auto id = static_cast<std::size_t>(droneId);
        if (id < drones.size() && drones[id]) [[likely]]
            return *drones[id];
        ThrowMissingDrone(droneId);
    }
    Drone& MainDrone() const { return DroneAt(mainDroneId); }

    // Adds a drone where drone `droneId` is and returns its id. Throws a script error at the limit.
    int AddDrone(int droneId);
    void RemoveDrone(int droneId);
    // Leaves only the main drone, as drone 0.
    void RemoveSpawnedDrones();

    Simulation& sim;
    GridManager grid;
    ItemBlock items;
    double usedPower = 0; // since the last power tick

    // The power tick while, with no power on the farm, a tick changes nothing but usedPower. A lone drone
    // that only computes may then run past its ticks, and zero the count itself where it passes one.
    const TimerHandle* PassablePowerTick() const { return HasPower() ? nullptr : &powerTick; }

    std::vector<std::unique_ptr<Drone>> drones; // by id; a removed drone leaves a null slot
    int mainDroneId = 0;                        // the one that the view follows
    int droneGeneration = 0;                    // counts the spawns

private:
    // What DroneAt throws for an id that has no drone.
    [[noreturn]] void ThrowMissingDrone(int droneId) const;
    void ApplySavedResearch(const SavedResearch& saved);
    void UnlockAllIn(const UnlockSO& unlockSO);
    void OnLevelChanged(std::string_view name, int level, double previousMaxSpeed);
    bool CanBuy(const UnlockSO& unlockSO, bool requireParent) const;
    bool HasPower() const;
    void MarkDirty() const;

    // An item that research hands out at intervals.
    struct Grant {
        std::string_view researchName;
        int itemId;
        // Both kept up to date by Unlock, so that a hand-out looks up and computes nothing.
        int level = 0;
        Duration interval;

        void SetLevel(int newLevel);
    };
    void StartGrant(const Grant& grant);
    // What each hand-out of a grant is worth.
    int GrantFactor() const;
    void StartPowerUse();
    void UsePower();
    TimerHandle powerTick;

    void DropDrone(int droneId);

    ResearchLevels research;
    std::array<Grant, 2> grants{};
};

} // namespace qeld
