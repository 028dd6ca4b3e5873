#pragma once

#include "content/controllers/grid_controllers.h"
#include "content/entities/crops/sunflower_tally.h"
#include "content/entities/entity.h"
#include "content/worldgen/world_generator.h"
#include "core/grid_direction.h"
#include "engine/base/math/math.h"
#include "sim/grid/ground_data.h"
#include "sim/grid/neighbors.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qeld {

class Farm;
class Simulation;
struct WorldSetup;

// The farm's ground: a rectangle of cells, each with its entity, its water and a column of blocks.
//
// A cell is at (x, y), x to the east and y to the north; a block is at (x, y, depth). Only drones
// wrap around the edges. Unless a method says otherwise, a position outside the grid throws
// std::out_of_range.
//
// Looking at a block may generate its chunk and drop others, so blocks are handed out by value.
class GridManager {
public:
    static constexpr double MAX_WATER_VOLUME = 1;
    static constexpr int CHUNK_EXTENT = GroundData::CHUNK_EXTENT;
    static constexpr int MAX_DEPTH = 200'000'000;

    using Ground = GroundData::Ground;
    using Chunk = GroundData::Chunk;
    using GroundClearedCallback = std::function<void(engine::Vec3i, const GroundSO&)>;

    struct Cell {
        std::shared_ptr<Entity> entity;
        double waterVolume = 0;
        int cactusNumber = 0; // moves with the entity in a swap
        engine::Vec2i pos{0};
        int depth = 0; // the level of the column's top block

        engine::Vec3i TopBlock() const { return {pos, depth}; }
    };

    // There are no cells until GenerateWorld.
    GridManager(Farm& farm, Simulation& sim, const WorldSetup& setup);
    GridManager(const GridManager&) = delete;

    // Builds the world at the size that research and the size limit give. Water stays where it was.
    void GenerateWorld();
    void GenerateExpandedWorld();
    // Keeps the cells and their water; everything on and below them is made anew.
    void ClearGrid(bool spawnGrass, int upToChunk = 0, JumpTargets skippedProbabilityCheckFeatures = {});

    engine::Vec2i WorldSize() const { return worldSize; }
    int SizeLimit() const { return sizeLimit; }
    // Rebuilds the world. A limit below 3 lifts the limit, and does nothing when there is none.
    void SetSizeLimit(int limit);

    bool IsWithinBounds(engine::Vec2i pos) const {
        return pos.x >= 0 && pos.x < worldSize.x && pos.y >= 0 && pos.y < worldSize.y;
    }
    engine::Vec2i Wrap(engine::Vec2i pos) const { return (pos % worldSize + worldSize) % worldSize; }

    // Row by row: cell (x, y) is at x + y * width.
    std::span<Cell> Cells() { return cells; }
    std::span<const Cell> Cells() const { return cells; }
    Cell& CellAt(engine::Vec2i pos) { return cells[CellIndex(pos)]; }
    const Cell& CellAt(engine::Vec2i pos) const { return cells[CellIndex(pos)]; }
    // An all-zero cell outside the grid. Every read of a drone's own cell asks this, so it tells the bounds
    // with one unsigned comparison a coordinate, the size being never negative.
    const Cell& CellAtOrDefault(engine::Vec2i pos) const {
        const bool isWithin = static_cast<unsigned>(pos.x) < static_cast<unsigned>(worldSize.x) &&
                              static_cast<unsigned>(pos.y) < static_cast<unsigned>(worldSize.y);
        return isWithin ? cells[static_cast<std::size_t>(pos.x + pos.y * worldSize.x)] : DEFAULT_CELL;
    }

    float ComputeAverageDepth() const;
    int ComputeMaxDepth() const;

    // Frees the cell's entity and puts a new one on its top block.
    std::shared_ptr<Entity> SetEntity(engine::Vec2i pos, std::string_view name);
    std::shared_ptr<Entity> SetEntity(engine::Vec2i pos, const EntitySO& kind);
    // Puts a new entity at any depth. The caller has freed the cell's old one.
    std::shared_ptr<Entity> SetEntity(engine::Vec3i pos, const EntitySO& kind);
    // With `regrowGrass`, grassland gets new grass.
    void RemoveEntity(engine::Vec2i pos, bool regrowGrass);
    // Takes an entity off its cell, if it is still there, and tells it so.
    void Free(std::shared_ptr<Entity> entity);

    // Null outside the grid, and for an entity that is not a T.
    template <class T = Entity>
    T* GetEntity(engine::Vec2i pos) const {
        return IsWithinBounds(pos) ? EntityAs<T>(CellAt(pos).entity.get()) : nullptr;
    }
    // The same, for a call that may take the entity off its cell.
    template <class T = Entity>
    std::shared_ptr<T> GetSharedEntity(engine::Vec2i pos) const {
        return SharedEntityAs<T>(CellAtOrDefault(pos).entity);
    }
    // North, east, south and west.
    template <class T = Entity>
    std::array<T*, 4> GetNeighbors(engine::Vec2i pos) const {
        const auto around = Neighboring4Positions(pos);
        return {GetEntity<T>(around[0]), GetEntity<T>(around[1]), GetEntity<T>(around[2]),
                GetEntity<T>(around[3])};
    }

    // Exchanges the entities of two neighbouring cells of equal depth, when both can be swapped.
    bool Swap(engine::Vec2i pos, GridDirection direction);

    void SetWaterVolume(engine::Vec2i pos, double volume);
    // Counts the changes of any cell's water.
    std::uint64_t WaterChanges() const { return waterChanges; }

    // Generates the chunk if need be. Above the generated underground that gives a chunk of air.
    std::shared_ptr<Chunk> ChunkAt(int depth, JumpTargets droneJumpTargets = {});
    void EnsureChunksThroughDepth(int depth);

    // A cell's top block, and the tile at any level whether or not its block is present.
    Ground GroundAt(engine::Vec2i pos) { return GroundAt(CellAt(pos).TopBlock()); }
    Ground GroundAt(engine::Vec3i pos) {
        if (const Chunk* stored = groundData.ChunkAt(pos.z))
            return stored->GroundAt(pos);
        return ChunkAt(pos.z)->GroundAt(pos);
    }
    // Generates nothing. None outside the grid and where there is no block.
    std::optional<Ground> TryGetExistingGroundAt(engine::Vec3i pos) const;

    // Replaces a cell's top block, or the block at a level. A block set into air must lie directly on
    // top of its column, which then grows by one.
    void SetGround(engine::Vec2i pos, std::string_view name, std::optional<int> overrideHardness = {});
    void SetGround(engine::Vec3i pos, const GroundSO& kind, std::optional<int> overrideHardness = {});
    void SetGround(engine::Vec3i pos, Ground block);
    // Leaves the cell's depth to the caller.
    void SetBlockPresent(engine::Vec3i pos, bool isPresent);

    // Digs a column down until its top block is at `upToDepth`.
    void ClearGround(engine::Vec2i pos, int upToDepth, bool crumbleEffect,
                     const GroundClearedCallback& onGroundCleared = {});
    // The same, and then whatever is too weak to stand beside the hole falls in.
    void ClearGroundWithCaveins(engine::Vec2i aroundPos, int upToDepth);

    // The farm's local space has x negated and z pointing up.
    static engine::Vec3 CellToLocal(engine::Vec3i block) { return engine::Vec3(-block.x, block.y, -block.z); }
    static engine::Vec3 CellToLocal(engine::Vec3 point) { return {-point.x, point.y, -point.z}; }
    static engine::Vec2i LocalToCell(engine::Vec3 localPos);
    // A cell's surface; level 0 outside the grid.
    engine::Vec3 CellToLocal(engine::Vec2i pos) const;
    // One level higher over the tall sunflower of a pyramid.
    engine::Vec3 CellToLocalWithPlants(engine::Vec2i pos) const;

    Farm& farm;
    Simulation& sim;
    GridControllers controllers;
    WorldGenerator generator;

    // ClearGrid renews these.
    GroundData groundData;
    int groundSeed = 0;
    int hardnessNoise = 0; // this and the next are seeds for engine::SimplexNoise
    int bambooNoise = 0;
    int maxUncoveredDepth = 0;

    SunflowerTally sunflowers;
    bool hadIncorrectSunflowerHarvest = false;

private:
    static const Cell DEFAULT_CELL;

    [[noreturn]] static void FailPosition(engine::Vec2i pos);
    std::size_t CellIndex(engine::Vec2i pos) const {
        if (!IsWithinBounds(pos))
            FailPosition(pos);
        return static_cast<std::size_t>(pos.x + pos.y * worldSize.x);
    }

    engine::Vec2i ChooseWorldSize() const;
    void EmptyCell(engine::Vec2i pos);
    void ResetSurface(engine::Vec2i pos, bool spawnGrass);
    void MoveEntityTo(const std::shared_ptr<Entity>& entity, Cell& cell);
    void StartWaterDecay();
    void DecayWater();

    const engine::Vec2i worldSizeOverride;
    const int startingChunkOverride;
    const bool surfaceIsPretended; // the top chunk stands in for a deeper one, so no grass grows on it
    const EntitySO& grass;

    engine::Vec2i worldSize{0};
    int sizeLimit = 0;
    std::vector<Cell> cells;
    bool allDry = false; // No cell has had water since a tick found them all dry.
    std::uint64_t waterChanges = 0;
};

} // namespace qeld
