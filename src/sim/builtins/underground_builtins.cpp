// Digging, building, prospecting and changing height.
#include "content/catalogue/ground_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "content/feedback.h"
#include "content/worldgen/ground_feature.h"
#include "core/design_constants.h"
#include "script/values/py_number.h"
#include "sim/builtins/farm_builtin.h"

#include <vector>

namespace qeld {
namespace {

constexpr int MAX_DIGGABLE_HARDNESS = 9'999'999; // a harder block takes its time and stays
constexpr int REACH_DEPTH_LEVEL = 10'000;
constexpr int JUMP_PADDING = 3;

// Both branches clear down to block.z + 1, which is one block: with the top block at z 4 they pass
// 5.
void RemoveDugBlock(GridManager& grid, engine::Vec3i block) {
    if (DesignConstants::Inst()->caveIn.doCaveins)
        grid.ClearGroundWithCaveins(block, block.z + 1);
    else
        grid.ClearGround(block, block.z + 1, true);
}

// Counts only progress beyond the deepest point so far: going from 120 to 123 adds 3, and digging
// a shallower column adds nothing. Past REACH_DEPTH_LEVEL, each new record asks for the
// achievement again.
void RecordNewDepth(const Simulation& sim, int previousDepth, int depth) {
    if (depth <= previousDepth)
        return;
    sim.IncrementAchievementStat("total_depth", depth - previousDepth);
    if (depth >= REACH_DEPTH_LEVEL)
        sim.UnlockAchievement("REACH_DEPTH");
}

// Returns the ops that it takes.
double DigBlock(Simulation& sim, Drone& drone) {
    GridManager& grid = sim.farm->grid;
    // Block, ground and previous depth are all read before anything is dug. Once the block is
    // cleared, the same queries would describe the one below it.
    const engine::Vec3i block = grid.CellAt(drone.pos).TopBlock();
    const GroundSO& ground = drone.GroundUnderDrone();
    const int previousDepth = grid.maxUncoveredDepth;

    // The dig's cost also sets how long the effect lives, so the breaking block is shown for as
    // long as the action takes.
    const double ops = drone.Dig();
    PlayEffect(sim, {.effect = VFXType::block_break,
                     .localPos = GridManager::CellToLocal(engine::Vec3(block) + engine::Vec3(0, 0, 0.5f)),
                     .lifetime = static_cast<float>(sim.GetActionTime(ops).Seconds())});
    RemoveDugBlock(grid, block);
    // Runs after the removal, so the controller of the dug ground finds the cell already cleared.
    // The controller comes from the ground saved above, not from the newly uncovered one.
    if (GridController* controller = ground.GetController(grid))
        controller->OnAfterDig(drone, drone.pos);

    RecordNewDepth(sim, previousDepth, grid.maxUncoveredDepth);
    grid.controllers.pyramid.ClearPyramidIfComplete({drone.pos, block.z + 1});
    return ops;
}

Outcome Dig(const Request& request) {
    Simulation& sim = request.sim;
    // Leaderboard and simulate runs may dig only if their setup generates the whole underground.
    if (sim.leaderboardType != LeaderboardType::none && !sim.fullyGenerateUnderground)
        throw ExecuteException("error_dig_not_allowed");
    // A block above the limit costs its full digging ops but is not removed, and the result is
    // True in both cases. A script therefore has to read the depth or hardness to learn whether
    // the block went.
    const bool gives = request.farm.grid.GroundAt(request.drone.pos).hardness <= MAX_DIGGABLE_HARDNESS;
    const double ops = gives ? DigBlock(sim, request.drone) : request.drone.DiggingOps();
    return {.result = Value::Bool(true), .ops = ops, .usesPower = false};
}

// A tower must not grow out of the view, which follows the farm down as it is dug.
int HighestLevelToBuildOn(const GridManager& grid) {
    const DesignConstants& constants = *DesignConstants::Inst();
    const float viewDepth = constants.farmRenderer.FarmDepthOffset(
        grid.WorldSize(), grid.ComputeAverageDepth(), static_cast<float>(grid.ComputeMaxDepth()));
    // Depth grows downwards, so this is the smallest depth allowed. If the view gives 12.4 and the
    // configured distance is 3, the result is 12 + 3 + 1 = 16: a drone at depth 16 may build and
    // one at 15 may not.
    return engine::RoundToInt(viewDepth) + constants.balancingDesignConstants.placeMinDepthBelowOffset + 1;
}

// A ground that cannot be placed or a lack of blocks logs a warning and returns False, while
// building too high throws and so stops the script's normal flow. The item is removed last, so no
// refusal costs a block.
Outcome Place(const Request& request) {
    const GroundSO& ground = *request.argument.As<GroundSO>();
    if (!ground.allowedToPlaceManually) {
        request.sim.LogWarning(request.state, "warning_cannot_place_ground", {&ground});
        return request.Success(false);
    }
    if (!request.farm.items.Contains(StringIds::BlockItemId, 1)) {
        request.sim.LogWarning(request.state, "warning_no_item_to_use",
                               {ResourceManager::GetItem(StringIds::BlockItemId)});
        return request.Success(false);
    }
    // The message gets the negated depth, which matches the sign that get_pos_z reports.
    if (request.drone.Depth() < HighestLevelToBuildOn(request.farm.grid))
        throw ExecuteException("error_place_too_high", {Value::Number(-request.drone.Depth())});

    request.drone.PlaceBlock(ground);
    request.farm.items.Remove(StringIds::BlockItemId, 1);
    return request.Success(true);
}

// The member pointer picks the field, so hardness and stability share the same rules for aiming
// and edges.
template <int GridManager::Ground::* Property>
Outcome Probe(const Request& request) {
    GridManager& grid = request.farm.grid;
    const bool wraps = DesignConstants::Inst()->caveIn.allowWrappingDigAndMeasure;
    // If wrapping is off, the aimed cell can lie outside the farm. The bounds test then answers
    // None before GroundAt is asked for it.
    const engine::Vec2i pos = wraps ? grid.Wrap(request.AimedCell()) : request.AimedCell();
    return request.Query(grid.IsWithinBounds(pos) ? Value::Number(grid.GroundAt(pos).*Property)
                                                  : Value::None());
}

template <SideEffect Effect>
double RequestProspect(const BuiltinCall& call) {
    call.CorrectParams({});
    return call.Request(Effect);
}

Outcome ProspectIron(const Request& request) {
    // An empty optional means that nothing was found and reaches the script as None;
    // ProspectQuartz does the same with a distance instead of a direction.
    const std::optional<GridDirection> direction = request.drone.ProspectIron(request.state);
    return request.Query(direction ? Value::Direction(*direction) : Value::None());
}

Outcome ProspectQuartz(const Request& request) {
    const std::optional<float> distance = request.drone.ProspectQuartz(request.state);
    return request.Query(distance ? Value::Number(*distance) : Value::None());
}

Outcome Push(const Request& request) {
    return Request::Reported(request.drone.Push(request.argument.AsDirection()));
}

Outcome CanPush(const Request& request) {
    return request.Query(Value::Bool(request.drone.CanPush(request.argument.AsDirection())));
}

// All refusals come before the jump and throw, so a failed attempt does not use up the single
// jump. The flag lives on the execution, so it is not counted per drone or per research.
Outcome Jump(const Request& request) {
    if (request.sim.IsLeaderboardRun())
        throw ExecuteException("error_jump_not_allowed");

    std::vector<const GroundFeature*> features;
    for (const GroundFeature* feature : ResourceManager::GetAllGroundFeatures()) {
        // Several features may name the same research, so all matches are collected and the
        // generator gets the whole list.
        if (feature->associatedUnlockForJumpCommand == request.argument.As<UnlockSO>()->unlockName)
            features.push_back(feature);
    }
    if (features.empty())
        throw ExecuteException("error_non_jumpable_unlock");
    if (request.exec.hasJumped)
        throw ExecuteException("error_can_only_jump_once");

    request.farm.grid.generator.JumpToFeature(features, JUMP_PADDING);
    request.exec.hasJumped = true;
    return request.Action();
}

Outcome Hover(const Request& request) {
    // The number is turned into an int here; the drone itself judges the range and reports a
    // refusal through its attempt.
    return Request::Reported(request.drone.Hover(PyNumber::ToInt32(request.argument.AsNumber())));
}

Outcome GetHover(const Request& request) {
    return request.QueryNumber(request.drone.fleightHeight);
}

constexpr FarmBuiltin BUILTINS[] = {
    Requesting<SideEffect::Dig>("dig", Dig),
    Requesting<SideEffect::Place, ArgumentKind::Ground>("place", Place),
    Reading<Probe<&GridManager::Ground::hardness>>(
        Looking<SideEffect::GetHardness, NoneArgument::Refused>("get_hardness")),
    Reading<Probe<&GridManager::Ground::stability>>(
        Looking<SideEffect::GetStability, NoneArgument::Refused>("get_stability")),
    {{"prospect_iron", RequestProspect<SideEffect::ProspectIron>}, SideEffect::ProspectIron, ProspectIron},
    {{"prospect_quartz", RequestProspect<SideEffect::ProspectQuartz>},
     SideEffect::ProspectQuartz,
     ProspectQuartz},
    Requesting<SideEffect::Push, ArgumentKind::Direction>("push", Push),
    Reading<CanPush>(Requesting<SideEffect::CanPush, ArgumentKind::Direction>("can_push")),
    Requesting<SideEffect::Jump, ArgumentKind::Unlock>("jump", Jump),
    Requesting<SideEffect::Hover, ArgumentKind::Number>("hover", Hover),
    Reading<GetHover>(Requesting<SideEffect::GetHover>("get_hover")),
};

} // namespace

std::span<const FarmBuiltin> UndergroundBuiltins() {
    return BUILTINS;
}

} // namespace qeld
