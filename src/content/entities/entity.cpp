/*
 * Gives an entity its place, movement and drawing matrix, along with the yield and neighbour
 * helpers that its subclasses build on. Positions and scales are worked out from the simulation's
 * clock whenever they are asked for, so setting movement or scaling is all it takes to start an
 * animation.
 */
#include "content/entities/entity.h"

#include "content/feedback.h"
#include "content/level_factor.h"
#include "engine/base/text/format.h"
#include "sim/farm.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

namespace qeld {

using engine::Vec3;

Vec3 Entity::Animation::At(Duration now) const {
    // This also covers a duration of zero, which must not reach the division.
    if (endTime <= now)
        return end;
    // A run of 2 s that ends at 10 s is at 1 - 0.5 / 2 = 0.75 when the clock shows 9.5 s.
    const double elapsed = std::clamp(1 - (endTime - now) / duration, 0.0, 1.0);
    return start + (end - start) * static_cast<float>(elapsed);
}

Entity::Entity(const Placement& placement)
    : objectSO(&placement.objectSO),
      pos3(placement.pos3),
      sim(placement.sim),
      movement{GridManager::CellToLocal(pos3), GridManager::CellToLocal(pos3)} {}

void Entity::GetMeshes(std::vector<MeshInstance>& output) const {
    output.push_back({objectSO->meshes.at(0), GetTransform()});
}

void Entity::OnRestart() {
    // A kind with a fixed facing takes no draw, which leaves the random sequence as it was.
    orientation = objectSO->randomRotation ? GridDirectionMethods::RandomGridDirection(sim.randomVarious)
                                           : GridDirection::South;
}

std::string Entity::ToSerializeString() const {
    return "type = " + objectSO->objectName;
}

void Entity::UpdateNeighbors() {
    for (engine::Vec2i pos : Neighboring4Positions(Pos())) {
        if (Entity* neighbor = Grid().GetEntity(pos))
            neighbor->UpdateFarmObject();
    }
}

void Entity::HarvestEffects(bool addStars) const {
    if (!sim.ShowsDecorations())
        return;
    // Taken from the movement and not from the grid, so it holds even after the entity has left
    // its cell.
    const Vec3 position = LocalPosition();
    PlayEffect(sim, {.effect = VFXType::dust, .localPos = position});
    PlayHitEffect(sim, position, objectSO->color);
    if (addStars)
        PlayEffect(sim, {.effect = VFXType::stars, .localPos = position});
}

Vec3 Entity::LocalPosition() const {
    return movement.At(sim.CurrentTime());
}

void Entity::AnimateMove(Vec3 destination, Duration duration) {
    // Starts from where the entity is now, so a move that interrupts another does not jump.
    movement = {LocalPosition(), destination, duration, sim.CurrentTime() + duration};
}

engine::Mat4 Entity::GetTransform() const {
    Vec3 scale = scaling.At(sim.CurrentTime());
    // A flat mesh would still show as a sheet.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
        scale = Vec3(0);
    return Transform(LocalPosition(), orientation, scale);
}

engine::Mat4 Entity::Transform(Vec3 position, GridDirection facing, Vec3 scale) {
    // Quarter turns need no trigonometry, and every entity is asked for its matrix in every frame.
    constexpr std::array<float, 4> COSINES{1, 0, -1, 0};
    constexpr std::array<float, 4> SINES{0, 1, 0, -1};
    const float cos = COSINES[static_cast<std::size_t>(facing)];
    const float sin = SINES[static_cast<std::size_t>(facing)];
    // The columns of the matrix: scale first, then the turn about z, then the shift. A facing of
    // value 1 turns x onto y.
    return {engine::Vec4(cos, sin, 0, 0) * scale.x, engine::Vec4(-sin, cos, 0, 0) * scale.y,
            engine::Vec4(0, 0, scale.z, 0), engine::Vec4(position, 1)};
}

double Entity::YieldFactor() const {
    const int harvestFactor = sim.simRunner ? sim.simRunner->HarvestFactor() : 1;
    return LevelFactor(sim.farm->NumUnlocked(objectSO->yieldUpgradeName)) * harvestFactor;
}

ItemBlock Entity::DropsOf(double amount) const {
    return objectSO->dropItemId < 0 ? ItemBlock() : ItemBlock(objectSO->dropItemId, amount);
}

GridManager& Entity::Grid() const {
    return sim.farm->grid;
}

std::optional<double> Entity::NumberIn(const Values& values, std::string_view key) {
    const auto found = values.find(key);
    const auto number = found == values.end() ? std::nullopt : engine::ParseDouble(found->second);
    // Infinities and NaN are refused too, so callers can calculate with whatever number comes
    // back.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

} // namespace qeld
