// Moving a drone, and reading the farm around it.
#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/entities/growable.h"
#include "sim/builtins/farm_builtin.h"

namespace qeld {
namespace {

// Looking wraps around the farm's edges, whatever hat the drone wears.
const GridManager::Cell& LookedAtCell(const Request& request) {
    const GridManager& grid = request.farm.grid;
    // Wrapping first brings an aim beyond the edge back onto the farm: on a farm 10 wide, x = 10
    // reads column 0.
    return grid.CellAt(grid.Wrap(request.AimedCell()));
}

Outcome Move(const Request& request) {
    // The program state goes along because the drone hands it to its hat, whose OnMove takes it.
    return Request::Reported(request.drone.Move(request.argument.AsDirection(), &request.state));
}

Outcome CanMove(const Request& request) {
    return request.Query(Value::Bool(request.drone.CanMove(request.argument.AsDirection())));
}

Outcome GetPosX(const Request& request) {
    return request.QueryNumber(request.drone.pos.x);
}

Outcome GetPosY(const Request& request) {
    return request.QueryNumber(request.drone.pos.y);
}

Outcome GetPosZ(const Request& request) {
    // Depth counts downwards and the script's z upwards, hence the sign: a cell dug to depth 3
    // reads -3. This is the cell looked at, which need not be the one under the drone.
    return request.QueryNumber(-LookedAtCell(request).depth);
}

Outcome GetWorldSize(const Request& request) {
    // Reports the y extent alone, so scripts get one number and not a pair.
    return request.QueryNumber(request.farm.grid.WorldSize().y);
}

Outcome GetEntityType(const Request& request) {
    const auto& entity = LookedAtCell(request).entity;
    // The entity is tested first because a cell may hold none; such a cell yields a null asset.
    return request.Query(Value::Asset(entity ? entity->objectSO : nullptr));
}

Outcome GetGroundType(const Request& request) {
    // A mechanic's own variant of a ground must compare equal to the one that scripts can name.
    const GroundSO& ground = *request.farm.grid.GroundAt(LookedAtCell(request).pos).groundSo;
    // Goes through the object name, so a variant that shares the name resolves to the registered
    // ground.
    return request.Query(Value::Asset(ResourceManager::GetGround(ground.objectName)));
}

Outcome GetWater(const Request& request) {
    return request.QueryNumber(request.drone.GetWater());
}

// An entity hides the ground: its own Measure answers even if the ground has a controller. Only a
// cell without an entity asks the controller, which is given the top block, and a ground without
// one gives None.
Outcome Measure(const Request& request) {
    GridManager& grid = request.farm.grid;
    const GridManager::Cell& cell = LookedAtCell(request);
    if (cell.entity)
        return request.Query(cell.entity->Measure());
    GridController* controller = grid.GroundAt(cell.pos).groundSo->GetController(grid);
    return request.Query(controller ? controller->Measure(cell.TopBlock()) : Value::None());
}

// Works on the growable below the drone, not on a cell looked at, and gives None where nothing
// growable stands.
Outcome GetCompanion(const Request& request) {
    const Growable* growable = request.drone.GrowableUnderDrone();
    return request.Query(growable ? growable->GetCompanion() : Value::None());
}

// Looking belongs to the entries whose functions go through LookedAtCell; the others use
// Requesting and depend on the drone or the whole farm. Reading wraps the functions that only
// query. Move changes state, so it is passed without it, and a new entry has to follow the same
// split.
constexpr FarmBuiltin BUILTINS[] = {
    Requesting<SideEffect::Move, ArgumentKind::Direction>("move", Move),
    Reading<CanMove>(Requesting<SideEffect::CanMove, ArgumentKind::Direction>("can_move")),
    Reading<GetPosX>(Requesting<SideEffect::GetPosX>("get_pos_x")),
    Reading<GetPosY>(Requesting<SideEffect::GetPosY>("get_pos_y")),
    Reading<GetPosZ>(Looking<SideEffect::GetPosZ>("get_pos_z")),
    Reading<GetWorldSize>(Requesting<SideEffect::GetWorldSize>("get_world_size")),
    Reading<GetEntityType>(Looking<SideEffect::GetEntityType>("get_entity_type")),
    Reading<GetGroundType>(Looking<SideEffect::GetGroundType>("get_ground_type")),
    Reading<GetWater>(Requesting<SideEffect::GetWater>("get_water")),
    Reading<Measure>(Looking<SideEffect::Measure>("measure")),
    Reading<GetCompanion>(Requesting<SideEffect::GetCompanion>("get_companion")),
};

} // namespace

std::span<const FarmBuiltin> SensingBuiltins() {
    return BUILTINS;
}

} // namespace qeld
