// What a drone does to blocks: digging, placing, pushing and looking for ore.
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/controllers/pyramid_controller.h"
#include "content/hats/hat.h"
#include "core/design_constants.h"
#include "engine/base/ranges.h"
#include "script/values/py_number.h"
#include "sim/drone/drone.h"
#include "sim/farm.h"
#include "sim/grid/ore_search.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3i;

// Levels grow downward, so higher blocks have smaller numbers and this is 150 above level 0.
constexpr int REACH_HEIGHT_LEVEL = -150;
constexpr std::string_view COLOR_BLOCKS[] = {"block_red", "block_green", "block_blue"};

bool IsBlockOf(const GridManager& grid, Vec3i pos, std::string_view name) {
    const auto block = grid.TryGetExistingGroundAt(pos);
    return block && block->groundSo->objectName == name;
}

// Limestone carries sand, and so does sand that is walled in on all sides.
bool CanCarrySand(const GridManager& grid, Vec3i block) {
    // The wall has to stand at the block's own level, diagonals included; one gap is enough to
    // fail.
    const auto isWall = [&](Vec2i pos) {
        return IsBlockOf(grid, {pos, block.z}, "sand") || IsBlockOf(grid, {pos, block.z}, "limestone");
    };
    return IsBlockOf(grid, block, "limestone") ||
           (IsBlockOf(grid, block, "sand") &&
            std::ranges::all_of(Neighboring8Positions({block.x, block.y}), isWall));
}

// Along the axis on which the target is nearer, without wrapping. None when it is straight below.
std::optional<GridDirection> ShorterWayToward(Vec2i offset) {
    // An axis with offset 0 needs no flight and is passed over; a tie goes to x. An offset of (2,
    // -5) gives East, (-4, 1) North and (0, -5) South.
    if (offset.x != 0 && (offset.y == 0 || std::abs(offset.x) <= std::abs(offset.y)))
        return offset.x < 0 ? GridDirection::West : GridDirection::East;
    if (offset.y != 0)
        return offset.y < 0 ? GridDirection::South : GridDirection::North;
    return std::nullopt;
}

} // namespace

double Drone::DiggingOps() const {
    // Hardness counts seconds of digging at factor 1, turned into ops and rounded up. Hardness 3
    // with 0.5 seconds per op and a factor of 1.5 gives 3 / 0.5 / 1.5 = 4.
    return std::ceil(Grid().GroundAt(pos).hardness / sim.OpDuration().Seconds() / sim.diggingSpeedFactor);
}

double Drone::Dig() {
    GridManager& grid = Grid();
    const GroundSO& ground = GroundUnderDrone();
    ItemBlock drops = ground.GetDrops(*sim.farm);
    double ops = DiggingOps();

    // The copy keeps the entity alive through its own OnDig.
    if (const std::shared_ptr<Entity> entity = grid.CellAt(pos).entity)
        entity->OnDig(*this, drops, ops);
    if (GridController* controller = ground.GetController(grid))
        controller->OnDig(*this, pos);

    diggingEndTime = sim.CurrentTime() + sim.GetActionTime(ops);
    // The position is left to the next call, because this flight has to last for the ops of the
    // dig.
    ResetFlightHeight(false);
    UpdatePosition(ops);
    // Comes before the hat's OnDig, so that a hat put on now is the one that hears of the dig. The
    // temporary copy in the next line keeps that hat alive should OnDig change hats.
    DressForDigging();
    std::shared_ptr(hat)->OnDig(pos, ops);

    sim.farm->CollectItems(drops, AnimatedPosition(), {});
    if (const double pumpkins = drops.GetNumber(StringIds::PumpkinItemId);
        pumpkins > 0 && ground.objectName == "petrified_pumpkin")
        sim.IncrementAchievementStat("total_petrified_pumpkin", PyNumber::ToInt32(pumpkins));

    ActionTween();
    PlaySound(ground.digSound);
    return ops;
}

void Drone::DressForDigging() {
    // Only the default straw hat is exchanged, and the new one counts as default too. A hat that
    // was chosen stays on, and any but the mining hat earns the achievement.
    const std::string& worn = hat->hatSO->hatName;
    if (hat->defaultHat && worn == "straw_hat")
        ChangeHat(*ResourceManager::GetHat("mining_hat"), nullptr, true);
    else if (!hat->defaultHat && worn != "mining_hat")
        sim.UnlockAchievement("MINING_HELMET_UNSAFE");
}

Duration Drone::GetDiggingDurationRemaining() const {
    return std::max(diggingEndTime - sim.CurrentTime(), Duration{});
}

void Drone::PlaceBlock(const GroundSO& block) {
    GridManager& grid = Grid();
    const Vec3i below(pos, Depth());
    // One level up is one less: above a top block at 0 the new one goes to -1.
    const Vec3i placed(pos, below.z - 1);
    grid.RemoveEntity(pos, false);
    grid.SetGround(placed, block);

    if (block.objectName == "sand" && !CanCarrySand(grid, below))
        grid.ClearGround(pos, below.z, true);
    else
        grid.controllers.pyramid.ClearPyramidIfComplete(placed);

    ResetFlightHeight(false);
    PlaySound(SoundEffectType::PlaceBlock);
    UpdatePosition(sim.actionOps);
    ActionTween();

    sim.IncrementAchievementStat("total_placed_blocks", 1);
    if (engine::Contains(COLOR_BLOCKS, block.objectName))
        sim.IncrementAchievementStat("total_placed_color_blocks", 1);
    if (placed.z <= REACH_HEIGHT_LEVEL)
        sim.UnlockAchievement("REACH_HEIGHT");
}

bool Drone::CanPush(GridDirection direction) const {
    // The wrapped neighbor must have its top at least one level lower. From depth 0, a neighbor at
    // depth 1 takes the block at level 0, while one at depth 0 stops it.
    return GroundUnderDrone().isPushable && Grid().CellAt(Grid().Wrap(Neighbor(direction))).depth > Depth();
}

Drone::Attempt Drone::Push(GridDirection direction) {
    GridManager& grid = Grid();
    // A copy, since the place it comes from is emptied further down.
    const GridManager::Ground block = grid.GroundAt(pos);
    if (!CanPush(direction)) {
        if (block.groundSo->isPushable && block.groundSo->objectName == "mushroom")
            sim.UnlockAchievement("PUSH_MUSHROOM_BLOCKED");
        return {false, sim.operationOps};
    }

    const Vec2i target = grid.Wrap(Neighbor(direction));
    const Vec3i from(pos, Depth());
    const Vec3i to(target, grid.CellAt(target).depth - 1);
    grid.SetGround(to, block);
    grid.SetBlockPresent(from, false);
    // The column has lost its top block, so its depth has to follow by hand: 0 becomes 1.
    ++grid.CellAt(pos).depth;
    grid.RemoveEntity(pos, false);

    GridController* controller = block.groundSo->GetController(grid);
    // A controller that returns true has shown the push itself; otherwise the slide is played, if
    // there is a runner.
    const bool shown = controller && controller->OnAfterPush(from, to);
    if (!shown && sim.simRunner)
        sim.simRunner->SlideBlockEffect(pos, target);
    ResetFlightHeight(true);
    return {true, sim.actionOps};
}

bool Drone::PayForProspecting(std::span<const SerializableItem> cost, std::string_view warningKey,
                              ProgramState& programState) {
    // Payment comes before the search and is not returned when no ore turns up; such a search
    // still counts in the statistic.
    if (!sim.farm->items.Remove(ItemBlock::Deserialize(cost))) {
        sim.LogWarning(programState, warningKey);
        return false;
    }
    sim.IncrementAchievementStat("total_prospecting", 1);
    return true;
}

std::optional<GridDirection> Drone::ProspectIron(ProgramState& programState) {
    const auto& cost = DesignConstants::Inst()->balancingDesignConstants.prospectIronCost;
    if (!PayForProspecting(cost, "warning_not_enough_coal", programState))
        return std::nullopt;
    const auto ore = FindClosestOreHamiltonDistance(Grid(), {pos, Depth()}, "iron");
    // After payment, none can mean no ore as well as ore straight below.
    return ore ? ShorterWayToward(Vec2i(*ore) - pos) : std::nullopt;
}

std::optional<float> Drone::ProspectQuartz(ProgramState& programState) {
    const auto& cost = DesignConstants::Inst()->balancingDesignConstants.prospectQuartzCost;
    if (!PayForProspecting(cost, "warning_not_enough_iron", programState))
        return std::nullopt;
    const Vec3i from(pos, Depth());
    const auto ore = FindClosestOreEuclideanDistance(Grid(), from, "quartz");
    return ore ? std::optional(BlockDistance(from, *ore)) : std::nullopt;
}

} // namespace qeld
