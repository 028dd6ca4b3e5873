#pragma once

#include "content/entities/entity.h"
#include "content/entities/maze/maze_layout.h"

namespace qeld {

// What all cells of one maze share.
struct Maze {
    GridSquare square;
    engine::Vec2i treasurePos;
    Duration startTime;
    int treasureFactor = 1; // One more than the times that the chest has moved.
};

// One cell of a maze, with walls that drones cannot pass. Whatever removes a cell removes the maze.
class HedgePlant : public Entity {
public:
    static constexpr EntityKinds KIND = EntityKind::HedgePlant;
    EntityKinds Kinds() const override { return Entity::Kinds() | KIND; }

    explicit HedgePlant(const Placement& placement);

    static void Place(GridManager& grid, engine::Vec2i pos, std::shared_ptr<Maze> maze, Walls walls);

    void GetMeshes(std::vector<MeshInstance>& output) const override;
    HarvestResult Harvest() override;
    // Where the treasure is.
    Value Measure() const override;
    bool CanDroneMoveToFrom(GridDirection side) const override { return !walls[side]; }
    bool CanDroneMoveAwayTo(GridDirection side) const override { return !walls[side]; }
    void OnFree() override;
    std::string ToSerializeString() const override;
    void SetValues(const Values& values) override;

    std::shared_ptr<Maze> maze; // Never null: a hedge placed by itself is a maze of one cell.
    Walls walls;
    bool removed = false; // Set before a cell is replaced, it keeps the rest of the maze standing.

protected:
    // Null unless a standing cell of this maze is there.
    HedgePlant* MazeCellAt(engine::Vec2i pos) const;

private:
    void RemoveMaze();
};

} // namespace qeld
