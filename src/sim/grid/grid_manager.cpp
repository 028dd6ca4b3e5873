/*
 * Holds the ground of a farm as a row-by-row list of cells and keeps their entities, depth and
 * water in step. A rebuild runs from GenerateWorld, which picks the size and replaces the cells,
 * into ClearGrid, which draws new seeds, makes the ground and plants the surface. Entities come in
 * through SetEntity and go out through EmptyCell and Free, which mark the simulation's entities as
 * changed. Water decays on a clock that the constructor starts; `allDry` links it to
 * SetWaterVolume, so that a dry farm skips the search for wet cells.
 */
#include "sim/grid/grid_manager.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/entities/crops/sunflower.h"
#include "content/entities/growable.h"
#include "core/helper.h"
#include "sim/farm.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;

constexpr Duration WATER_DECAY_INTERVAL = Duration::FromSeconds(0.1);
// With ten ticks a second and a chance of one in ten, a wet cell loses 1% of its water about once
// a second on average.
constexpr double WATER_DECAY_PROBABILITY = 0.1;
constexpr double WATER_DECAY_FACTOR = 0.99;
constexpr Duration SWAP_ANIMATION = Duration::FromSeconds(0.1);

constexpr int MIN_SIZE_LIMIT = 3;
constexpr int NO_CACTUS_NUMBER = -1;

// The first expansion is a strip, which teaches moving along one axis before two.
constexpr int STRIP_SCALE = 2;
constexpr Vec2i STRIP_SIZE{1, 3};

// Turns a missing catalogue entry into an exception. The constructor uses it for `grass`, so a
// grid can't be built without that entity.
const EntitySO& EntityNamed(std::string_view name) {
    if (const EntitySO* kind = ResourceManager::GetEntity(name))
        return *kind;
    throw std::invalid_argument(fmt::format("The catalogue has no entity named '{}'.", name));
}

WorldGenSettings GenerationSettings(const WorldSetup& setup) {
    WorldGenSettings settings;
    settings.generateUnderground = setup.fullyGenerateUnderground;
    for (const std::string& name : setup.whitelistedGroundFeatureUnlocks)
        settings.leaderboardFeatures.push_back(ResourceManager::GetGroundFeature(name));
    settings.pretendedFeatureChunks = setup.pretendedFeatureChunks;
    settings.pretendedChunkDepths = setup.pretendedChunkDepths;
    return settings;
}

// An empty cell counts as swappable, so an entity can move onto bare ground.
bool CanBeSwapped(const GridManager::Cell& cell) {
    return !cell.entity || cell.entity->objectSO->canBeSwapped;
}

} // namespace

GridManager::GridManager(Farm& farm, Simulation& sim, const WorldSetup& setup)
    : farm(farm),
      sim(sim),
      controllers(*this),
      generator(*this, GenerationSettings(setup)),
      worldSizeOverride(setup.worldSizeOverride),
      startingChunkOverride(setup.startingChunk),
      surfaceIsPretended(!setup.pretendedChunkDepths.empty() && setup.pretendedChunkDepths.front() != 0),
      grass(EntityNamed("grass")) {
    // The clock starts while there are still no cells. A tick in that state takes no draws and
    // sets `allDry`, which GenerateWorld clears again.
    StartWaterDecay();
}

// An override wins only if both its sides are at least 1. After that a limit can only shrink the
// farm: at scale 5, limit 3 gives 3x3 and limit 8 still gives 5x5. Scale 2 gives the 1x3 strip.
Vec2i GridManager::ChooseWorldSize() const {
    if (worldSizeOverride.x >= 1 && worldSizeOverride.y >= 1)
        return worldSizeOverride;
    const int scale = Helper::WorldSizeScale(farm.NumUnlocked("expand"));
    if (sizeLimit >= 1 && sizeLimit < scale)
        return Vec2i(sizeLimit);
    return scale == STRIP_SCALE ? STRIP_SIZE : Vec2i(scale);
}

void GridManager::GenerateWorld() {
    sim.MarkEntitiesChanged();
    // Entities go while `cells` and `worldSize` still describe the old farm, because freeing looks
    // their cells up by position.
    for (Cell& cell : cells)
        EmptyCell(cell.pos);

    const Vec2i newSize = ChooseWorldSize();
    std::vector<Cell> newCells;
    for (int y = 0; y < newSize.y; ++y) {
        // Reads the old cells, as `worldSize` is not yet changed. Growing from 1x3 to 3x3 keeps
        // the water of (0, 2), while (2, 0) lay outside and starts at 0.
        for (int x = 0; x < newSize.x; ++x)
            newCells.push_back({nullptr, CellAtOrDefault({x, y}).waterVolume, NO_CACTUS_NUMBER, {x, y}});
    }
    cells = std::move(newCells);
    allDry = false;
    worldSize = newSize;
    ClearGrid(true);
}

void GridManager::GenerateExpandedWorld() {
    sizeLimit = 0;
    GenerateWorld();
}

// With no limit set, 2 returns early; with limit 5 in force, 2 lifts it and rebuilds. Passing the
// limit already in force also rebuilds, which clears the farm.
void GridManager::SetSizeLimit(int limit) {
    if (limit < MIN_SIZE_LIMIT && sizeLimit == 0)
        return;
    sizeLimit = limit >= MIN_SIZE_LIMIT ? limit : 0;
    GenerateWorld();
}

void GridManager::ClearGrid(bool spawnGrass, int upToChunk, JumpTargets skippedProbabilityCheckFeatures) {
    for (GridController* controller : controllers.All())
        controller->ClearGrid();

    // The order of these draws decides the world.
    groundSeed = JustSha256It(sim.randomWorldGen);
    hardnessNoise = sim.randomWorldGen.Next();
    bambooNoise = sim.randomBamboo.Next();
    groundData = GroundData(worldSize);

    // The deeper of the two chunks wins, and its top level becomes the depth of the whole surface.
    const int surfaceDepth = std::max(startingChunkOverride, upToChunk) * CHUNK_EXTENT;
    sim.MarkEntitiesChanged();
    for (Cell& cell : cells)
        cell.depth = surfaceDepth;
    // Jump targets are dropped when the surface is at depth 0, and count only for a start further
    // down.
    ChunkAt(surfaceDepth, surfaceDepth == 0 ? JumpTargets{} : skippedProbabilityCheckFeatures);

    for (const Cell& cell : cells) {
        if (surfaceDepth == 0 && !surfaceIsPretended)
            ResetSurface(cell.pos, spawnGrass);
        else
            RemoveEntity(cell.pos, false);
    }
    maxUncoveredDepth = surfaceDepth;
}

// The ground is put right first, since RemoveEntity regrows grass only on grassland.
void GridManager::ResetSurface(Vec2i pos, bool spawnGrass) {
    if (GroundAt(pos).groundSo->objectName != "grassland")
        SetGround(pos, "grassland");
    RemoveEntity(pos, spawnGrass);
}

const GridManager::Cell GridManager::DEFAULT_CELL;

void GridManager::FailPosition(Vec2i pos) {
    throw std::out_of_range(fmt::format("Cell ({}, {}) lies outside the grid.", pos.x, pos.y));
}

float GridManager::ComputeAverageDepth() const {
    // Summed in 64 bits: eleven columns at MAX_DEPTH already make 2.2 billion, more than a 32-bit
    // int holds.
    std::int64_t sum = 0;
    for (const Cell& cell : cells)
        sum += cell.depth;
    return cells.empty() ? 0 : static_cast<float>(sum) / static_cast<float>(cells.size());
}

int GridManager::ComputeMaxDepth() const {
    return cells.empty() ? 0 : std::ranges::max_element(cells, {}, &Cell::depth)->depth;
}

std::shared_ptr<Entity> GridManager::SetEntity(Vec2i pos, std::string_view name) {
    return SetEntity(pos, EntityNamed(name));
}

std::shared_ptr<Entity> GridManager::SetEntity(Vec2i pos, const EntitySO& kind) {
    EmptyCell(pos);
    return SetEntity(CellAt(pos).TopBlock(), kind);
}

std::shared_ptr<Entity> GridManager::SetEntity(Vec3i pos, const EntitySO& kind) {
    std::shared_ptr<Entity> entity = CreateEntity(kind, sim, pos);
    sim.MarkEntitiesChanged();
    // The entity is on its cell before OnRestart runs, so that code can find it there. The local
    // pointer keeps it alive for the return even if it is taken off again meanwhile.
    CellAt({pos.x, pos.y}).entity = entity;
    entity->OnRestart();
    if (sim.simRunner)
        sim.simRunner->SetDirty();
    return entity;
}

void GridManager::RemoveEntity(Vec2i pos, bool regrowGrass) {
    EmptyCell(pos);
    if (regrowGrass && GroundAt(pos).groundSo->objectName == "grassland")
        SetEntity(pos, grass);
}

void GridManager::EmptyCell(Vec2i pos) {
    // An entity may leave another behind as it goes.
    while (CellAt(pos).entity)
        Free(std::exchange(CellAt(pos).entity, nullptr));
}

// Takes its own reference, so the entity outlives its removal from the cell until OnFree returns.
// The comparison leaves the cell alone if another entity stands there by now.
void GridManager::Free(std::shared_ptr<Entity> entity) {
    if (!entity)
        return;
    sim.MarkEntitiesChanged();
    if (CellAtOrDefault(entity->Pos()).entity == entity)
        CellAt(entity->Pos()).entity = nullptr;
    entity->OnFree();
}

bool GridManager::Swap(Vec2i pos, GridDirection direction) {
    const Vec2i targetPos = pos + GridDirectionMethods::GetDirectionVector(direction);
    if (!IsWithinBounds(targetPos))
        return false;
    Cell& source = CellAt(pos);
    Cell& target = CellAt(targetPos);
    // A refusal comes before any change, so false means that both cells are as they were.
    if (source.depth != target.depth || !CanBeSwapped(source) || !CanBeSwapped(target))
        return false;

    if (sim.ShowsDecorations()) {
        for (Vec2i cell : {pos, targetPos})
            sim.simRunner->PlayEffect({.effect = VFXType::light_dust, .localPos = CellToLocal(cell)});
    }
    sim.MarkEntitiesChanged();
    std::swap(source.cactusNumber, target.cactusNumber);
    // Both pointers are copied first, because the first move overwrites the target's. Water is not
    // exchanged: it belongs to the ground.
    const std::shared_ptr<Entity> leaving = source.entity;
    const std::shared_ptr<Entity> arriving = target.entity;
    MoveEntityTo(leaving, target);
    MoveEntityTo(arriving, source);
    return true;
}

void GridManager::MoveEntityTo(const std::shared_ptr<Entity>& entity, Cell& cell) {
    cell.entity = entity;
    if (!entity)
        return;
    entity->AnimateMove(CellToLocal(cell.pos), SWAP_ANIMATION);
    // The position is updated before the calls below, so they work from the new cell.
    entity->pos3 = cell.TopBlock();
    entity->UpdateFarmObject();
    entity->UpdateNeighbors();
    entity->OnSwapped();
}

void GridManager::SetWaterVolume(Vec2i pos, double volume) {
    Cell& cell = CellAt(pos);
    const double oldVolume = std::exchange(cell.waterVolume, std::clamp(volume, 0.0, MAX_WATER_VOLUME));
    // Compares after clamping: setting 1.3 on a full cell changes nothing and isn't counted.
    if (cell.waterVolume == oldVolume)
        return;
    ++waterChanges;
    if (cell.waterVolume > 0)
        allDry = false;

    const GroundSO& ground = *GroundAt(pos).groundSo;
    if (ground.objectName == "soil" && ground.CrossesWaterDecorationThreshold(oldVolume, cell.waterVolume))
        groundData.MarkPositionChanged(CellAt(pos).TopBlock());
    if (const auto growable = SharedEntityAs<Growable>(cell.entity); growable && !growable->IsGrown()) {
        // Wet ground speeds the growing up, and with it the plant's animation.
        sim.MarkEntitiesChanged();
        growable->UpdateFarmObject();
    }
}

void GridManager::StartWaterDecay() {
    const auto tick = [this] {
        DecayWater();
        return WATER_DECAY_INTERVAL;
    };
    // A dry farm's tick only passes over one draw for each cell.
    const auto idleRuns = [this](std::uint64_t wanted) { return allDry ? wanted : 0; };
    // Must use up as many draws as the dry branch of DecayWater: ten ticks passed over on nine
    // cells skip 90.
    const auto passOver = [this](std::uint64_t runs) { sim.randomVarious.Skip(runs * cells.size()); };
    sim.StartClock(tick, WATER_DECAY_INTERVAL, {idleRuns, passOver}, TimerQueue::ClockScope::Farm);
}

void GridManager::DecayWater() {
    // Every cell takes one draw, dry or not, so that watering never shifts the stream for later events.
    // Only a wet cell looks at its draw: the others are skipped, which costs nothing.
    RandomStream& random = sim.randomVarious;
    if (allDry) {
        random.Skip(cells.size());
        return;
    }
    bool anyWet = false;
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        if (cell.waterVolume <= 0)
            continue;
        anyWet = true;
        // Skips the draws of the dry cells since the last wet one. With nine cells, of which 2 and
        // 5 are wet, it skips 2, draws, skips 2, draws, and the final skip takes 3: nine in all.
        random.Skip(i - drawn);
        drawn = i + 1;
        if (random.NextDouble() < WATER_DECAY_PROBABILITY)
            SetWaterVolume(cell.pos, cell.waterVolume * WATER_DECAY_FACTOR);
    }
    random.Skip(cells.size() - drawn);
    allDry = !anyWet;
}

Vec2i GridManager::LocalToCell(Vec3 localPos) {
    // Undoes the negated x and rounds to the nearest cell: (-2.3, 1.2) gives (2, 1). The result
    // may lie outside the grid.
    return {engine::RoundToInt(-localPos.x), engine::RoundToInt(localPos.y)};
}

Vec3 GridManager::CellToLocal(Vec2i pos) const {
    return CellToLocal(Vec3i(pos, CellAtOrDefault(pos).depth));
}

Vec3 GridManager::CellToLocalWithPlants(Vec2i pos) const {
    const auto* sunflower = GetEntity<Sunflower>(pos);
    return CellToLocal(pos) + Vec3(0, 0, sunflower && sunflower->WasSpawnedFromPyramid() ? 1 : 0);
}

} // namespace qeld
