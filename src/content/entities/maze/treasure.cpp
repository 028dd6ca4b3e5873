/*
 * Pays for a maze and moves its chest about. RepositionTreasure pays at once and starts a timer;
 * CompleteRepositioning then swaps the chest with the hedge at nextPos, which was chosen when the
 * chest was placed. The new chest is a new entity, while the shared Maze carries the count of
 * moves and the treasure's position across. Harvest instead removes the maze and pays one last
 * time.
 */
#include "content/entities/maze/treasure.h"

#include "content/feedback.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <fmt/format.h>

namespace qeld {

using engine::Vec2i;

namespace {

constexpr double REPOSITION_OPS = 200;
constexpr int RECYCLING_FACTOR = 300;
constexpr double WALL_OPENING_PROBABILITY = 0.002;

} // namespace

void Treasure::Place(GridManager& grid, Vec2i pos, std::shared_ptr<Maze> maze, Walls walls) {
    auto& chest = dynamic_cast<Treasure&>(*grid.SetEntity(pos, "treasure"));
    maze->treasurePos = pos;
    chest.maze = std::move(maze);
    chest.walls = walls;
    // Needs the maze set above, because the next position is drawn from its square.
    chest.ChooseNextPosition();
}

void Treasure::ChooseNextPosition() {
    const GridSquare square = maze->square;
    nextPos = Pos();
    // Draws again until the cell differs from this one. A maze of one cell has no other, so
    // nextPos stays here.
    while (square.side > 1 && nextPos == Pos()) {
        nextPos.x = square.corner.x + sim.randomMaze.Next(square.side);
        nextPos.y = square.corner.y + sim.randomMaze.Next(square.side);
    }
}

ItemBlock Treasure::GetYield() const {
    // The area counts: a side of 5 pays 25 times the drop amount, before the yield factor.
    return DropsOf(objectSO->dropAmount * maze->square.side * maze->square.side * YieldFactor());
}

HarvestResult Treasure::Harvest() {
    // The move under way has already paid.
    if (repositioning)
        return {};
    HedgePlant::Harvest();
    // This chest still holds the Maze after its cells have left the grid, so the side can be read
    // here and in GetYield.
    if (maze->square.side == Grid().WorldSize().x)
        sim.UnlockAchievement("TREASURE_HUNTER");
    return {GetYield(), {}};
}

Treasure::Reposition Treasure::RepositionTreasure(int desiredSize) {
    const int side = maze->square.side;
    // The factor starts at 1 and rises by one a move, so 300 moves are possible before it reaches
    // 301.
    if (side < 2 || desiredSize < side || maze->treasureFactor >= MAX_TREASURE_FACTOR)
        return {.consumed = false, .useActionTicks = false};
    if (repositioning)
        return {.consumed = false, .useActionTicks = true};

    repositioning = true;
    sim.farm->CollectItems(GetYield(), LocalPosition(), {});
    PlaySound(sim, SoundEffectType::HarvestTreasureChest, Pos());
    PlayHitEffect(sim, LocalPosition(), objectSO->color);
    PlayEffect(sim, {.effect = VFXType::dust, .localPos = LocalPosition()});
    // The timer shares ownership, so the chest outlives its removal from the grid while the move
    // is pending.
    const auto self = std::static_pointer_cast<Treasure>(shared_from_this());
    sim.StartTimer([self] { self->CompleteRepositioning(); }, sim.GetActionTime(REPOSITION_OPS));
    return {.consumed = true, .useActionTicks = true};
}

void Treasure::CompleteRepositioning() {
    repositioning = false;
    HedgePlant* target = MazeCellAt(nextPos);
    // The chest or its target may have gone in the meantime. The payment stands, but nothing
    // moves.
    if (MazeCellAt(Pos()) != this || !target)
        return;

    // Without this flag, replacing the hedge would take down the maze through OnFree. The same
    // goes for the chest below.
    target->removed = true;
    Treasure::Place(Grid(), nextPos, maze, target->walls);
    // Counting from 1, the 299th move brings the factor to 300.
    if (++maze->treasureFactor >= RECYCLING_FACTOR)
        sim.UnlockAchievement("RECYCLING");
    removed = true;
    HedgePlant::Place(Grid(), Pos(), maze, walls);
    OpenSomeWalls();
}

// A maze that is used again and again slowly gains loops, which a simple wall follower gets lost in.
void Treasure::OpenSomeWalls() {
    for (Vec2i pos : maze->square.Cells()) {
        // The black squares of a chessboard touch every inner wall exactly once.
        if ((pos.x + pos.y) % 2 != 0)
            continue;
        for (GridDirection side : ALL_DIRECTIONS) {
            if (sim.randomMaze.NextDouble() > WALL_OPENING_PROBABILITY)
                continue;
            HedgePlant* here = MazeCellAt(pos);
            HedgePlant* there = MazeCellAt(pos + GridDirectionMethods::GetDirectionVector(side));
            // Beyond the rim there is no cell of this maze, so the outer walls stay closed. A 5 by
            // 5 maze has 40 inner borders, so about 0.08 of them are picked per move, some perhaps
            // open already.
            if (here && there)
                here->walls[side] = there->walls[GridDirectionMethods::Reverse(side)] = false;
        }
    }
}

void Treasure::GetMeshes(std::vector<MeshInstance>& output) const {
    HedgePlant::GetMeshes(output);
    output.push_back({objectSO->meshes.at(1), GetTransform()});
}

std::string Treasure::ToSerializeString() const {
    return fmt::format("{},treasureFactor = {},nextX = {},nextY = {},lifetime = {}",
                       HedgePlant::ToSerializeString(), maze->treasureFactor, nextPos.x, nextPos.y,
                       (sim.CurrentTime() - maze->startTime).Seconds());
}

void Treasure::SetValues(const Values& values) {
    HedgePlant::SetValues(values);
    const auto take = [&](std::string_view key, int& target) {
        // A key without a number leaves the present value as it is.
        if (const auto number = NumberIn(values, key))
            target = engine::SaturatingCast<int>(*number);
    };
    take("treasureFactor", maze->treasureFactor);
    take("nextX", nextPos.x);
    take("nextY", nextPos.y);
    // The text holds the age of the maze, not its start, so it fits whatever the clock shows on
    // loading.
    if (const auto lifetime = NumberIn(values, "lifetime"))
        maze->startTime = sim.CurrentTime() - Duration::FromSeconds(*lifetime);
}

} // namespace qeld
