/*
 * Ties a tail piece on the grid to the hat that owns it, and sets up the animations of the tail's
 * two ends. The link is weak: while it holds, freeing the piece ends the game, and the hat cuts it
 * before removing a piece itself.
 */
#include "content/hats/dinosaur/dinosaur.h"

#include "content/catalogue/ground_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/hats/dinosaur/dinosaur_hat.h"
#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

namespace qeld {

using engine::Vec3;

namespace {

constexpr float STRETCH_START = -0.9f;
constexpr float SHRINK_END = 0.1f;
constexpr Vec3 NO_LENGTH(1, 0, 1);

} // namespace

void Dinosaur::OnRestart() {
    Entity::OnRestart();
    GridManager::Ground ground = Grid().GroundAt(Pos());
    // Grassland under a new piece turns to soil; other grounds stay.
    if (ground.groundSo->objectName == "grassland") {
        ground.groundSo = ResourceManager::GetGround("soil");
        Grid().SetGround(Grid().CellAt(Pos()).TopBlock(), ground);
    }
}

void Dinosaur::OnFree() {
    if (const auto hat = snake.lock())
        hat->EndGame();
}

// Any one piece shows the bones for the whole tail, and nothing once it has left the hat.
ItemBlock Dinosaur::GetYield() const {
    const auto hat = snake.lock();
    return hat ? ItemBlock(StringIds::BoneItemId, hat->BoneCount()) : ItemBlock();
}

Vec3 Dinosaur::PointAhead(float fraction) const {
    // Facing east in column 4, a fraction of -0.9 gives 3.1, just short of the centre of the cell
    // behind.
    const engine::Vec2 ahead(GridDirectionMethods::GetDirectionVector(Orientation()));
    return GridManager::CellToLocal(Vec3(pos3) + Vec3(ahead * fraction, 0));
}

void Dinosaur::FirstTailAnim(Duration duration) {
    const Duration endTime = sim.CurrentTime() + duration;
    // Scale and position run over the same time, so the piece lengthens as its middle slides into
    // place.
    scaling = {NO_LENGTH, Vec3(1), duration, endTime};
    movement = {PointAhead(STRETCH_START), PointAhead(0), duration, endTime};
}

void Dinosaur::LastTailAnim(Duration duration) {
    const Duration endTime = sim.CurrentTime() + duration;
    scaling = {Vec3(1), NO_LENGTH, duration, endTime};
    movement = {PointAhead(0), PointAhead(SHRINK_END), duration, endTime};
}

} // namespace qeld
