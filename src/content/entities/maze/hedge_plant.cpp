/*
 * Keeps the cells of a maze together through the Maze object that they share. MazeCellAt finds the
 * standing cells by comparing that pointer, so two mazes side by side stay apart. Harvesting or
 * freeing one cell leads to RemoveMaze, which clears the whole square.
 */
#include "content/entities/maze/hedge_plant.h"

#include "script/values/sequences.h"
#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

#include <fmt/format.h>

namespace qeld {

using engine::Vec2i;

namespace {

// The position of a key is the index into Walls::closed, which GridDirection indexes as well, so
// this order has to match that enum.
constexpr std::array<std::string_view, 4> WALL_KEYS{"north", "east", "south", "west"};

} // namespace

HedgePlant::HedgePlant(const Placement& placement)
    : Entity(placement), maze(std::make_shared<Maze>(Maze{{Pos(), 1}, Pos(), sim.CurrentTime()})) {}

void HedgePlant::Place(GridManager& grid, Vec2i pos, std::shared_ptr<Maze> maze, Walls walls) {
    auto& hedge = dynamic_cast<HedgePlant&>(*grid.SetEntity(pos, "hedge"));
    hedge.maze = std::move(maze);
    hedge.walls = walls;
}

HedgePlant* HedgePlant::MazeCellAt(Vec2i pos) const {
    auto* hedge = Grid().GetEntity<HedgePlant>(pos);
    return hedge && hedge->maze == maze && !hedge->removed ? hedge : nullptr;
}

void HedgePlant::RemoveMaze() {
    if (removed)
        return;
    for (Vec2i pos : maze->square.Cells()) {
        if (HedgePlant* hedge = MazeCellAt(pos)) {
            // Marked before the removal, so that an OnFree on that cell finds the flag and does
            // not walk the maze again.
            hedge->removed = true;
            Grid().RemoveEntity(pos, true);
        }
    }
}

void HedgePlant::OnFree() {
    RemoveMaze();
    // RemoveMaze marks the cells it still finds on the grid; this one may already have been
    // replaced there.
    removed = true;
}

HarvestResult HedgePlant::Harvest() {
    RemoveMaze();
    HarvestEffects(false);
    return {};
}

Value HedgePlant::Measure() const {
    return PyTuple::From(maze->treasurePos);
}

void HedgePlant::GetMeshes(std::vector<MeshInstance>& output) const {
    // An inner wall is drawn once, by the cell to its south or west.
    const bool isOnRim = pos3.x == maze->square.corner.x || pos3.y == maze->square.corner.y;
    for (GridDirection side : ALL_DIRECTIONS) {
        if (walls[side] && (isOnRim || side == GridDirection::North || side == GridDirection::East))
            output.push_back({objectSO->meshes.at(0), Transform(LocalPosition(), side)});
    }
}

std::string HedgePlant::ToSerializeString() const {
    std::string text = Entity::ToSerializeString();
    for (std::size_t side = 0; side < WALL_KEYS.size(); ++side)
        text += fmt::format(",{} = {}", WALL_KEYS[side], walls.closed[side] ? "True" : "False");
    return text;
}

void HedgePlant::SetValues(const Values& values) {
    for (std::size_t side = 0; side < WALL_KEYS.size(); ++side) {
        const auto found = values.find(WALL_KEYS[side]);
        // A missing key gives an open side, although a fresh Walls has all four closed.
        walls.closed[side] = found != values.end() && (found->second == "True" || found->second == "true");
    }
}

} // namespace qeld
