/*
 * Takes a pumpkin from planting to its place in a giant. Ripening either kills it or hands it to
 * the pumpkin controller, and Join stores the square, the shared number and the mesh for its
 * place. The yield comes from the side of that square, so a pumpkin without a group pays nothing.
 * Harvest and OnFree both take it out of the controller.
 */
#include "content/entities/crops/pumpkin.h"

#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

namespace qeld {

using engine::Vec2i;

namespace {

constexpr double BREAK_PROBABILITY = 0.2;
constexpr int MAX_BONUS_SIDE = 6;
constexpr int GIANT_PUMPKIN_SIDE = 32;

constexpr std::size_t SINGLE_MESH = 0;
constexpr std::size_t CORNER_MESH = 3;
constexpr std::size_t EDGE_MESH = 4;
constexpr std::size_t INTERIOR_MESH = 5;
// The interior piece with the stem is 5 + 5 = 10, the last index below MESH_COUNT.
constexpr std::size_t GREEN_OFFSET = 5; // From a piece's mesh to the same piece with the stem.

struct Piece {
    std::size_t mesh;
    GridDirection facing;
};

// Facing north, the corner mesh is the south-west corner and the edge mesh is the southern edge.
Piece PieceAt(Vec2i pos, GridSquare square) {
    using enum GridDirection;
    const bool south = pos.y == square.corner.y;
    const bool west = pos.x == square.corner.x;
    const bool north = pos.y == square.Last().y;
    const bool east = pos.x == square.Last().x;
    // Comes before the sides, since a single cell lies on all four of them. Below, the side tested
    // earlier takes the corner it shares with a later one.
    if (square.side == 1)
        return {SINGLE_MESH, North};
    if (south)
        return east ? Piece{CORNER_MESH, West} : Piece{west ? CORNER_MESH : EDGE_MESH, North};
    if (west)
        return {north ? CORNER_MESH : EDGE_MESH, East};
    if (north)
        return {east ? CORNER_MESH : EDGE_MESH, South};
    return east ? Piece{EDGE_MESH, West} : Piece{INTERIOR_MESH, North};
}

} // namespace

void Pumpkin::OnRestart() {
    mysteriousNumber = JustSha256It(sim.randomPumpkin);
    Growable::OnRestart();
}

void Pumpkin::OnFullyGrown() {
    if (sim.randomPumpkin.NextDouble() <= BREAK_PROBABILITY)
        Grid().SetEntity(Pos(), "dead_pumpkin");
    else
        Grid().controllers.pumpkin.AddPumpkin(*this);
}

void Pumpkin::OnFree() {
    Growable::OnFree();
    Grid().controllers.pumpkin.RemovePumpkin(*this);
}

void Pumpkin::Join(GridSquare square, int sharedNumber) {
    group = square;
    mysteriousNumber = sharedNumber;
    const Piece piece = PieceAt(Pos(), square);
    // Side 3 has the stem on its middle piece, mesh 10; side 2 on its north-east corner, mesh 8.
    const bool hasStem = square.side > 1 && Pos() == square.corner + square.side / 2;
    meshIndex = piece.mesh + (hasStem ? GREEN_OFFSET : 0);
    SetOrientation(piece.facing);
}

ItemBlock Pumpkin::GetYield() const {
    if (!group)
        return {};
    // The pay per piece stops rising at side 6. At factor 1, side 3 gives 3 * 9 = 27 and side 8
    // gives 6 * 64 = 384.
    const double perPiece = YieldFactor() * std::min(group->side, MAX_BONUS_SIDE);
    const int weirdPieces = Grid().controllers.pumpkin.CountWeird(*this);
    return DropsWithWeird(perPiece * group->side * group->side, std::floor(weirdPieces * perPiece / 2));
}

HarvestResult Pumpkin::Harvest() {
    HarvestEffects(false);
    if (group && group->side == GIANT_PUMPKIN_SIDE)
        sim.UnlockAchievement("GIANT_PUMPKIN");
    // The yield needs the group and the controller's count, so it is taken before the pumpkin is
    // removed there.
    HarvestResult result{GetYield(), {}};
    Grid().controllers.pumpkin.RemovePumpkin(*this);
    return result;
}

void Pumpkin::GetMeshes(std::vector<MeshInstance>& output) const {
    const engine::Mat4 transform = GetTransform();
    output.push_back({objectSO->meshes.at(meshIndex), transform});
    AddGoo(output, transform);
}

HarvestResult DeadPumpkin::Harvest() {
    Grid().RemoveEntity(Pos(), true);
    return {};
}

} // namespace qeld
