/*
 * Lays a path of blocks from a buried map to a goal and follows a drone along it. Measuring a map
 * block creates the path, digging that block out ties it to the drone, and from then on the
 * drone's moves and digs are checked against it. Standing on the goal swaps the path for a chest,
 * while a step off it, a changed block or the loss of the drone breaks it. A timer also looks for
 * gaps as long as some path is active. Paths are shared pointers, so one already taken out of
 * `activePaths` can still be read.
 */
#include "content/controllers/treasure_map_controller.h"

#include "content/catalogue/ground_variants.h"
#include "content/catalogue/resource_manager.h"
#include "content/controllers/treasure_path.h"
#include "content/entities/underground_treasure.h"
#include "content/grid_square.h"
#include "engine/base/log.h"
#include "script/values/sequences.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr Duration PATH_CHECK_INTERVAL = Duration::FromSeconds(0.02);

bool IsMap(const GroundSO& ground) {
    return ground.objectName == TreasureMapController::GROUND_MAP_NAME;
}

} // namespace

void TreasureMapController::ClearGrid() {
    activePaths.clear();
    currentPathDepth = GetPathDepth(grid.farm);
}

int TreasureMapController::GetPathDepth(const Farm& farm) {
    return farm.NumUnlocked(TREASURE_MAP_UNLOCK) * DEPTH_PER_UNLOCK_LEVEL + BASE_TREASURE_DEPTH;
}

void TreasureMapController::OnChunksAddedOrRemoved(int startDepth, int endDepth) {
    std::erase_if(activePaths, [&](const Path& data) {
        // Dropped only when wholly outside: a path with its map at 5 and its goal at 9 survives a
        // range that starts at 9 but not one that starts at 10.
        return endDepth < data->path.front().z || data->path.back().z < startDepth;
    });
}

TreasureMapController::Path TreasureMapController::PathFrom(Vec3i mapBlock) const {
    const auto found =
        std::ranges::find(activePaths, mapBlock, [](const Path& data) { return data->path.front(); });
    return found == activePaths.end() ? nullptr : *found;
}

TreasureMapController::Path TreasureMapController::PathOf(int droneId) const {
    const auto found = std::ranges::find(activePaths, droneId, &PathData::droneId);
    return found == activePaths.end() ? nullptr : *found;
}

Value TreasureMapController::Measure(Vec3i pos) {
    const GroundSO& ground = KindAt(pos);
    if (ground.objectName == GROUND_STRATUM_NAME)
        return FindMapBelow(pos.z);
    if (!IsMap(ground))
        return Value::None();
    Path data = PathFrom(pos);
    // The first measurement lays the path; later ones spell the same one again, since it is found
    // by its map block.
    if (!data)
        data = LayOutPath(pos);
    return data ? Value::String(SpellPath(data->path)) : Value::None();
}

Value TreasureMapController::FindMapBelow(int depth) {
    for (Vec2i pos : CellsByColumn(grid.WorldSize())) {
        if (IsMap(KindAt({pos, depth + 1})))
            return PyTuple::From(pos);
    }
    engine::LogError("Treasure Map: Could not find map ground (treasure_map) below strata at depth {}",
                     depth);
    return Value::None();
}

TreasureMapController::Path TreasureMapController::LayOutPath(Vec3i mapBlock) {
    const auto data = std::make_shared<PathData>();
    data->path = GeneratePath(grid, mapBlock, currentPathDepth);
    // A path needs a goal apart from the map block, so a shorter one is given up before any kind
    // is changed here.
    if (data->path.size() < 2)
        return nullptr;
    const GroundSO& groundPath = *ResourceManager::GetGround(GROUND_PATH_NAME);
    // The map block keeps its kind, because OnAfterDig knows it by that. The goal is set after the
    // path ground, which would otherwise overwrite it.
    for (Vec3i pos : std::span(data->path).subspan(1))
        ChangeKind(pos, groundPath);
    ChangeKind(data->path.back(), *ResourceManager::GetGround(GROUND_GOAL_NAME));
    activePaths.push_back(data);
    ScheduleCheckPaths();
    return data;
}

int TreasureMapController::OnMove(Drone& drone, Vec2i newPos) {
    CheckDronePosition(drone.droneId, grid.CellAt(newPos).TopBlock(), false);
    return NO_MOVE_COST;
}

void TreasureMapController::OnAfterDig(Drone& drone, Vec2i dugPosition) {
    const Vec3i top = grid.CellAt(dugPosition).TopBlock();
    const Vec3i dug(dugPosition, top.z - 1);
    if (IsMap(KindAt(dug))) {
        const Path data = PathFrom(dug);
        if (!data) {
            engine::LogError("Treasure Map: Dug into map ground but could not find path (@({}, {}, {}))",
                             dug.x, dug.y, dug.z);
            return;
        }
        if (data->droneId != UNCLAIMED) {
            engine::LogError(
                "Treasure Map: Dug into map ground but path already assigned (to drone #{}, dug by "
                "drone #{})",
                data->droneId, drone.droneId);
            return;
        }
        data->droneId = drone.droneId;
    }
    // Runs for the claiming dig too: the block under the map has to be on the path, or the path
    // breaks at once.
    CheckDronePosition(drone.droneId, top, REVEAL_PATH_ON_DIG);
}

void TreasureMapController::CheckDronePosition(int droneId, Vec3i pos, bool revealPath) {
    const Path data = PathOf(droneId);
    if (!data)
        return;
    // The last visit counts, so that a drone may skip every detour.
    const auto lastVisit = std::find(data->path.rbegin(), data->path.rend(), pos);
    if (lastVisit == data->path.rend()) {
        engine::LogInfo("Treasure Map: Drone not on a path position");
        ClearPath(data, true);
        return;
    }
    const GroundSO& ground = KindAt(pos);
    if (!IsPathGround(ground)) {
        engine::LogInfo("Treasure Map: Drone on path position but ground changed ({})", ground.objectName);
        ClearPath(data, true);
        return;
    }
    // The goal counts only as the end of the path and with its ground intact. The local pointer
    // keeps the data usable for PlaceTreasure after ClearPath has dropped it from the list.
    if (lastVisit == data->path.rbegin() && ground.objectName == GROUND_GOAL_NAME) {
        ClearPath(data, false);
        PlaceTreasure(*data);
        return;
    }

    // Turns the reverse iterator into an index: in a path of 5, the fourth block is 4 away from
    // rend, so its index is 3.
    data->droneFurthestIndex = static_cast<std::size_t>(data->path.rend() - lastVisit) - 1;
    if (revealPath) {
        RevealLevel(*data, pos.z);
        // Visits are forgotten at each revealing dig, so only repeats since the last one set the
        // flag, which stays set afterwards.
        data->visitedBlocks.clear();
    }
    if (std::ranges::find(data->visitedBlocks, pos) != data->visitedBlocks.end())
        data->visitedBlockMultipleTimes = true;
    else
        data->visitedBlocks.push_back(pos);
}

void TreasureMapController::RevealLevel(const PathData& data, int depth) {
    const GroundSO& groundBroken = ResourceManager::GetGroundVariants().groundBroken;
    for (Vec3i pos : std::span(data.path).subspan(data.pathMinIndex)) {
        // The address test leaves out broken ground whatever its name, so only intact path blocks
        // at this depth are uncovered.
        if (pos.z == depth && KindAt(pos).objectName == GROUND_PATH_NAME && &KindAt(pos) != &groundBroken)
            grid.ClearGroundWithCaveins(pos, depth);
    }
}

void TreasureMapController::PlaceTreasure(const PathData& data) {
    engine::LogInfo("FOUND TREASURE!");
    const auto chest = grid.SetEntity(Vec2i(data.path.back()), ENTITY_TREASURE_NAME);
    dynamic_cast<UndergroundTreasure&>(*chest).treasurePathLength = static_cast<int>(data.path.size());
    if (!data.visitedBlockMultipleTimes)
        grid.sim.UnlockAchievement("TREASURE_OPTIMAL");
}

void TreasureMapController::ScheduleCheckPaths() {
    grid.sim.StartTimer([this] { CheckPaths(); }, PATH_CHECK_INTERVAL);
}

void TreasureMapController::CheckPaths() {
    // Iterates over a copy, since ClearPath erases from `activePaths` and would invalidate the
    // loop's iterators.
    for (const Path& data : std::vector(activePaths.rbegin(), activePaths.rend())) {
        if (!CheckPathIsValid(*data))
            ClearPath(data, true);
    }
    if (!activePaths.empty())
        ScheduleCheckPaths();
}

// A gap behind the drone is only where it dug down; the path up to there is done with.
bool TreasureMapController::CheckPathIsValid(PathData& data) {
    std::size_t lastGap = data.pathMinIndex;
    for (std::size_t i = data.pathMinIndex; i < data.path.size(); ++i) {
        if (CheckPathPositionIsValid(data.path[i]))
            continue;
        // With the drone's index at 6, a gap at 3 is behind it and accepted, while one at 6 or
        // later fails the path. After a gap at 3, blocks 0 to 2 are cleared and the next check
        // starts at 3.
        if (i >= data.droneFurthestIndex)
            return false;
        lastGap = i;
    }
    for (; data.pathMinIndex < lastGap; ++data.pathMinIndex)
        ClearBlock(data.path[data.pathMinIndex], false);
    return true;
}

bool TreasureMapController::CheckPathPositionIsValid(Vec3i pos) const {
    const GroundData& store = grid.groundData;
    return store.IsBlockPresent(pos) && IsPathGround(*store.GroundAt(pos).groundSo);
}

// Taken by value so that the blocks can still be walked after the list has given up its pointer.
void TreasureMapController::ClearPath(Path data, bool breakPath) {
    std::erase(activePaths, data);
    for (Vec3i pos : data->path)
        ClearBlock(pos, breakPath);
}

void TreasureMapController::ClearBlock(Vec3i pos, bool breakPath) {
    const GroundVariants& variants = ResourceManager::GetGroundVariants();
    const GroundSO* ground = grid.groundData.GroundAt(pos).groundSo;
    if (ground && IsPathGround(*ground))
        ChangeKind(pos, breakPath ? variants.groundBroken : variants.groundCleared);
}

void TreasureMapController::OnDroneRemoved(int droneId) {
    if (const Path data = PathOf(droneId))
        ClearPath(data, true);
}

void TreasureMapController::OnDroneChangedId(int oldDroneId, int newDroneId) {
    // PathOf answers just the first match, so two paths must not end up under one ID; if the new
    // one is taken, the path keeps its old ID.
    if (PathOf(newDroneId))
        engine::LogError("Treasure Map: Cannot change drone ID form {0} to {1}, ID {1} already exists",
                         oldDroneId, newDroneId);
    else if (const Path data = PathOf(oldDroneId))
        data->droneId = newDroneId;
}

} // namespace qeld
