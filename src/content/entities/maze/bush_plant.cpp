/*
 * Turns a bush into a maze: grows a square around it, lays out walls for that size, then replaces
 * each cell with a hedge or, in one place, the chest.
 */
#include "content/entities/maze/bush_plant.h"

#include "content/entities/maze/treasure.h"
#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

namespace qeld {

using engine::Vec2i;

void BushPlant::GenerateHedgeMaze(int desiredSize) {
    // The loop replaces this bush's own cell too, and sim is read again after it, so a reference
    // has to outlast the grid's.
    const auto keepAlive = shared_from_this();
    GridManager& grid = Grid();
    const int depth = grid.CellAt(Pos()).depth;
    const GridSquare square = GrowSquare(Pos(), desiredSize, [&](Vec2i pos) {
        return grid.IsWithinBounds(pos) && grid.CellAt(pos).depth == depth;
    });

    const MazeLayout layout(square.side, sim.randomMaze);
    const auto maze =
        std::make_shared<Maze>(Maze{square, square.corner + layout.TreasureCell(), sim.CurrentTime()});
    for (Vec2i pos : square.Cells()) {
        grid.SetGround(pos, "grassland");
        const Walls walls = layout.WallsAt(pos - square.corner);
        if (pos == maze->treasurePos)
            Treasure::Place(grid, pos, maze, walls);
        else
            HedgePlant::Place(grid, pos, maze, walls);
    }
    sim.UnlockAchievement("SPAWN_MAZE");
}

} // namespace qeld
