// Working the cell below a drone, and using items on it.
#include "content/catalogue/entity_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/entities/dynamite.h"
#include "content/entities/maze/bush_plant.h"
#include "content/entities/maze/treasure.h"
#include "content/level_factor.h"
#include "script/values/py_number.h"
#include "sim/builtins/farm_builtin.h"

#include <cmath>

namespace qeld {
namespace {

Outcome Harvest(const Request& request) {
    // Success sets the price by the outcome: a harvest that works costs an action, one that fails
    // only a query.
    return request.Success(request.drone.Harvest());
}

// What a swarm that senses asks most, answered where the request already holds the farm and the drone.
Outcome CanHarvest(const Request& request) {
    const Entity* entity = request.farm.grid.CellAtOrDefault(request.drone.pos).entity.get();
    // A cell without an entity answers False.
    return request.Query(Value::Bool(entity && entity->Harvestable()));
}

Outcome Plant(const Request& request) {
    // Tested before the argument is looked at, so on such a run planting fails with an error
    // whatever the entity.
    if (request.sim.plantingDisabledDueToLeaderboard)
        throw ExecuteException("error_plant_not_allowed");
    const EntitySO& kind = *request.argument.As<EntitySO>();
    // A kind that cannot be planted is no error: the script gets False for the price of a query,
    // and the drone is not asked.
    return request.Success(kind.canBePlanted && request.drone.Plant(kind, request.state));
}

Outcome Till(const Request& request) {
    request.drone.ChangeGround("soil");
    // Charged as an action with None as the answer, whatever the ground was before.
    return request.Action();
}

Outcome Swap(const Request& request) {
    return request.Success(request.drone.Swap(request.argument.AsDirection(), request.state));
}

Outcome ChangeHat(const Request& request) {
    const HatSO& hat = *request.argument.As<HatSO>();
    // A hat that prevents hovering first needs the drone back at normal height. The script pays
    // what that attempt cost, even if it fails and the hat stays as it was; other hats cost a
    // plain action.
    const Drone::Attempt descent = hat.preventHover ? request.drone.Hover(Drone::NORMAL_FLIGHT_HEIGHT)
                                                    : Drone::Attempt{true, request.sim.actionOps};
    if (descent.succeeded)
        request.drone.ChangeHat(hat, &request.state, false);
    return {Value::None(), descent.ops};
}

struct ItemUse {
    int spent = 0; // the use has succeeded when it spends anything
    // Follows from `spent` unless given, so {5} takes an action and {} does not. `spent` has to be
    // declared first, as this initialiser reads it.
    bool takesAction = spent > 0;
};

ItemUse UseWeirdSubstance(const Request& request, int n) {
    // A shared pointer of its own keeps the entity alive, should one of its methods below replace
    // it in the cell.
    const std::shared_ptr<Entity> entity = request.farm.grid.CellAt(request.drone.pos).entity;
    const int mazeLevel = request.farm.NumUnlocked("mazes");
    const double substancePerSide = LevelFactor(mazeLevel);
    // Rounded down to whole sides. With 4 per side, 10 give a maze of size 2; the remainder of 2
    // brings a warning, but the full 10 are spent.
    const auto mazeSize = static_cast<int>(n / substancePerSide);

    if (auto* bush = dynamic_cast<BushPlant*>(entity.get()); bush && mazeLevel > 0) {
        if (std::fmod(n, substancePerSide) != 0)
            request.sim.LogWarning(request.state, "warning_weird_substance_not_divisible");
        if (mazeSize < 1) {
            bush->ToggleWeird();
            return {};
        }
        bush->GenerateHedgeMaze(mazeSize);
        return {n};
    }
    if (auto* treasure = dynamic_cast<Treasure*>(entity.get()); treasure && mazeLevel > 0) {
        if (mazeSize < 1)
            return {};
        const Treasure::Reposition reposition = treasure->RepositionTreasure(mazeSize);
        // Price and use are decided apart here: a move can cost an action while nothing is
        // consumed, and use_item then answers False.
        return {reposition.consumed ? n : 0, reposition.useActionTicks};
    }
    // While mazes are locked, a bush or a treasure gets past the branches above and is tested here
    // like any other entity.
    if (auto* growable = dynamic_cast<Growable*>(entity.get()); growable && growable->objectSO->canBeWeird) {
        growable->ToggleWeird();
        return {n};
    }
    return {};
}

// What is spent depends on the item. Water takes the full n, fertilizer n or nothing, and dynamite
// one however many were asked for. An item with no use on a cell spends nothing, so use_item
// answers False.
ItemUse UseOnCell(const Request& request, const ItemSO& item, int n) {
    Drone& drone = request.drone;
    if (item.itemName == "water") {
        drone.Water(n);
        return {n};
    }
    if (item.itemName == "fertilizer")
        return {drone.Fertilize(n) ? n : 0};
    if (item.itemName == "weird_substance")
        return UseWeirdSubstance(request, n);
    if (item.itemName == "dynamite") {
        Dynamite::Explode(request.farm.grid, {drone.pos, drone.Depth()},
                          Dynamite::GetExplosionEnergy(request.farm));
        return {1};
    }
    return {};
}

// The count is optional and defaults to 1. It is checked here, so that a wrong one fails before a
// request is made.
double RequestUseItem(const BuiltinCall& call) {
    int count = 1;
    if (call.parameters.size() == 1) {
        call.CorrectParams({ArgumentKind::Item});
    } else {
        call.CorrectParams({ArgumentKind::Item, ArgumentKind::Number});
        count = PyNumber::ToInt32(call.parameters[1].AsNumber());
    }
    // Zero is refused as well as negative counts.
    if (count <= 0)
        throw ExecuteException("error_negative_use_item", {Value::Number(count)});
    // Stored as an int, the type that UseItem must ask for: std::any_cast to another type would
    // throw.
    return call.Request(SideEffect::UseItem, call.parameters[0], count);
}

Outcome UseItem(const Request& request) {
    const ItemSO& item = *request.argument.As<ItemSO>();
    const int count = request.Argument2<int>();
    // The full count must be in stock before the cell is touched, and it is checked here because
    // the stock may change between the two halves.
    if (!request.farm.items.Contains(item.itemId, count)) {
        request.sim.LogWarning(request.state, "warning_no_item_to_use", {&item});
        return request.Success(false);
    }
    const ItemUse use = UseOnCell(request, item, count);
    // Removed after the use, since only the use tells how much was spent.
    request.farm.items.Remove(item.itemId, use.spent);
    const Value result = Value::Bool(use.spent > 0);
    // The answer depends on what was spent, the price on whether the use took an action.
    return use.takesAction ? request.Action(result) : request.Query(result);
}

// can_harvest is the only read here, so Reading supplies its handler. use_item has a first half of
// its own because Requesting takes at most one argument.
constexpr FarmBuiltin BUILTINS[] = {
    Requesting<SideEffect::Harvest>("harvest", Harvest),
    Reading<CanHarvest>(Requesting<SideEffect::CanHarvest>("can_harvest")),
    Requesting<SideEffect::Plant, ArgumentKind::Entity>("plant", Plant),
    Requesting<SideEffect::Till>("till", Till),
    Requesting<SideEffect::Swap, ArgumentKind::Direction>("swap", Swap),
    Requesting<SideEffect::ChangeHat, ArgumentKind::Hat>("change_hat", ChangeHat),
    {{"use_item", RequestUseItem}, SideEffect::UseItem, UseItem},
};

} // namespace

std::span<const FarmBuiltin> FarmingBuiltins() {
    return BUILTINS;
}

} // namespace qeld
