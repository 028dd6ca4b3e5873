// What a drone does to crops and soil.
#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/entities/growable.h"
#include "content/entities/maze/hedge_plant.h"
#include "sim/drone/drone.h"
#include "sim/farm.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {
namespace {

// Two items on a dry cell give 2 * 0.25 = 0.5, which is just enough to count as mud.
constexpr double WATER_PER_ITEM = 0.25;
constexpr double MUD_WATER_VOLUME = 0.5;
constexpr std::string_view DYNAMITE = "dynamite"; // a view, so that other names differ by their length

struct PlantingAchievement {
    std::string_view entity;
    std::string_view achievement;
};
constexpr PlantingAchievement PLANTING_ACHIEVEMENTS[] = {
    {"bamboo", "PLANT_BAMBOO"},   {"sunflower", "PLANT_SUNFLOWER"}, {"tree", "PLANT_TREE"},
    {"bush", "PLANT_BUSH"},       {"carrot", "PLANT_CARROTS"},      {"cactus", "PLANT_CACTUS"},
    {"pumpkin", "PLANT_PUMPKIN"},
};

// Slots of removed drones are null and must be skipped. Height 0 is the ground, one below normal
// flight.
bool IsAnotherDroneOnTheGround(const Farm& farm, const Drone& drone) {
    return std::ranges::any_of(farm.drones, [&](const auto& other) {
        return other && other.get() != &drone && other->pos == drone.pos && other->fleightHeight == 0;
    });
}

} // namespace

bool Drone::Harvest() {
    // This copy keeps the plant alive: harvesting may take it out of its cell, and its sound is
    // still needed at the end.
    const std::shared_ptr<Entity> entity = Grid().CellAt(pos).entity;
    if (!entity)
        return false;

    const HarvestResult harvest = entity->Harvest();
    // An unripe plant gives nothing, and then the drone's pose is not worth working out.
    if (!harvest.items.IsEmpty())
        sim.farm->CollectItems(harvest.items, AnimatedPosition(), harvest.collectionDuration);
    // Sets the height back and tests its old value in one step. A drone already at normal height
    // dips; any other flies to the new height instead.
    if (std::exchange(fleightHeight, NORMAL_FLIGHT_HEIGHT) == NORMAL_FLIGHT_HEIGHT)
        ActionTween();
    else
        UpdatePosition(sim.actionOps);
    PlaySound(entity->objectSO->harvestSound);
    return true;
}

// The checks run before the payment, so a refused planting costs no seed. A plant in the way
// refuses without a warning; missing research throws, but only once the ground has proved fit.
bool Drone::Plant(const EntitySO& growable, ProgramState& programState) {
    Farm& farm = *sim.farm;
    if (const Entity* entity = EntityUnderDrone(); entity && !entity->objectSO->canBeOverplanted)
        return false;
    if (growable.IsBamboo() && IsAnotherDroneOnTheGround(farm, *this)) {
        sim.LogWarning(programState, "warning_no_space_to_plant", {&growable});
        return false;
    }
    if (const GroundSO& ground = GroundUnderDrone(); !growable.CanBePlacedOn(ground.objectName)) {
        sim.LogWarning(programState, "warning_cant_plant_on_ground", {&growable, &ground});
        return false;
    }
    farm.AssertUnlocked(growable);
    if (!farm.items.Remove(farm.GetSeedCost(growable))) {
        sim.LogWarning(programState, "warning_missing_seed", {&growable});
        return false;
    }

    // The plant must be in its cell before the height is reset, since a bamboo limits how low the
    // drone can go.
    Grid().SetEntity(pos, growable)->OnPlanted(*this);
    ResetFlightHeight(true);
    ActionTween();
    PlaySound(growable.objectName == DYNAMITE ? SoundEffectType::PlaceDynamite : SoundEffectType::Plant);
    if (sim.RecordsAchievements())
        CelebratePlanting(growable);
    return true;
}

void Drone::CelebratePlanting(const EntitySO& growable) const {
    for (const auto& [entity, achievement] : PLANTING_ACHIEVEMENTS) {
        if (entity == growable.objectName)
            sim.UnlockAchievement(achievement);
    }
    // Kinds are compared by address. One empty cell, or one with another plant, is enough to
    // withhold the achievement.
    const auto holdsIt = [&](const GridManager::Cell& cell) {
        return cell.entity && cell.entity->objectSO == &growable;
    };
    if (growable.objectName == "rice" && std::ranges::all_of(Grid().Cells(), holdsIt))
        sim.UnlockAchievement("RICE_TERRACE");
}

void Drone::ChangeGround(std::string_view ground) {
    GridManager& grid = Grid();
    const GridManager::Ground block = grid.GroundAt(pos);
    if (!block.groundSo->isTillable) {
        if (block.groundSo->objectName == "rock")
            sim.UnlockAchievement("TILL_ROCK");
        return;
    }

    // A hedge stays where it is while the ground under it changes. Anything else is removed, and
    // new grass is set only where no hedge stands.
    const bool underHedge = grid.GetEntity<HedgePlant>(pos) != nullptr;
    if (!underHedge)
        grid.RemoveEntity(pos, false);
    // Must be read before SetGround changes the answer. Asking twice for the same ground ends in
    // grassland, and the block keeps its hardness both times.
    const bool revert = IsOver(ground);
    grid.SetGround(pos, revert ? "grassland" : ground, block.hardness);
    if (revert && !underHedge)
        grid.SetEntity(pos, "grass");

    ResetFlightHeight(true);
    ActionTween();
    PlaySound(SoundEffectType::Till);
}

bool Drone::Swap(GridDirection direction, ProgramState& programState) {
    if (Grid().Swap(pos, direction)) {
        PlaySound(SoundEffectType::SwapPlants);
        ActionTween();
        return true;
    }

    // The neighbor is not wrapped here, so at the farm's edge it is out of bounds and the warning
    // is about wrapping instead of the plant. With nothing planted below, the warning gets a null.
    if (Grid().IsWithinBounds(Neighbor(direction))) {
        const Entity* entity = EntityUnderDrone();
        sim.LogWarning(programState, "warning_failed_swap_unswappable",
                       {entity ? entity->objectSO : nullptr});
    } else {
        sim.LogWarning(programState, "warning_failed_swap_wrap");
    }
    ResetFlightHeight(true);
    return false;
}

void Drone::Water(int n) {
    Grid().SetWaterVolume(pos, GetWater() + WATER_PER_ITEM * n);
    // The achievement needs this much water in all cells at once, so the new volume has to be
    // stored first.
    const auto isMud = [](const GridManager::Cell& cell) { return cell.waterVolume >= MUD_WATER_VOLUME; };
    if (sim.RecordsAchievements() && std::ranges::all_of(Grid().Cells(), isMud))
        sim.UnlockAchievement("MUD_FARM");

    ResetFlightHeight(true);
    if (sim.ShowsDecorations()) {
        sim.simRunner->PlayEffect({.effect = VFXType::water, .localPos = AnimatedPosition()});
        PlaySound(SoundEffectType::UseWater);
    }
}

double Drone::GetWater() const {
    return Grid().CellAt(pos).waterVolume;
}

bool Drone::Fertilize(int n) {
    // Held as a shared pointer, so the plant outlives the call even if fertilizing removes it from
    // the cell.
    const auto growable = Grid().GetSharedEntity<Growable>(pos);
    if (!growable || !growable->objectSO->canBeWeird)
        return false;
    growable->Fertilize(n);
    PlaySound(SoundEffectType::UseFertilizer);
    ResetFlightHeight(true);
    return true;
}

} // namespace qeld
