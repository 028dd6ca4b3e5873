#include "render/effects/piggy/flying_items.h"

#include "render/farm_assets.h"

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

constexpr float MIN_SCALE = 0.2f;
// An item's mesh fills a block, as large as the drone that collects it. It flies at half that size, so that
// a loop of harvests never hides the drone behind what it has just collected.
constexpr float FLIGHT_SIZE = 0.5f;
constexpr float MIN_DISTANCE = 1e-5f;

} // namespace

void FlyingItems::Start(MeshId mesh, Vec3 localPosition) {
    if (mesh)
        movingMeshEffects[mesh].push_back(
            {.localPosition = localPosition, .zVelocity = design.collectEffectStartZVelocity});
}

void FlyingItems::DrawMovingMeshEffects(const EffectFrame& frame) {
    for (const auto& [mesh, items] : movingMeshEffects) {
        transforms.clear();
        for (const MovingMeshEffect& item : items)
            transforms.push_back(frame.Place(item.localPosition, Quat(1, 0, 0, 0), item.scale * FLIGHT_SIZE));
        frame.DrawInstanced(MeshOf(mesh), FarmAssets::Get().paletteMaterial, transforms);
    }
}

int FlyingItems::UpdateMovingMeshEffects(Vec3 goal, float deltaTime) {
    size_t arrivals = 0;
    for (auto& [mesh, items] : movingMeshEffects) {
        arrivals += std::erase_if(items, [&](const MovingMeshEffect& item) {
            return glm::distance(item.localPosition, goal) < item.speed * deltaTime;
        });
        for (MovingMeshEffect& item : items)
            Fly(item, goal, deltaTime);
    }
    return static_cast<int>(arrivals);
}

void FlyingItems::Fly(MovingMeshEffect& item, Vec3 goal, float deltaTime) const {
    const Vec3 toGoal = goal - item.localPosition;
    const Vec3 direction = toGoal / std::max(glm::length(toGoal), MIN_DISTANCE);
    item.localPosition += (direction * item.speed + Vec3(0, 0, item.zVelocity)) * deltaTime;
    item.speed =
        std::min(item.speed + design.collectEffectAcceleration * deltaTime, design.collectEffectMaxSpeed);
    item.zVelocity = std::max(item.zVelocity - design.collectEffectGravity * deltaTime, 0.f);
    item.scale = std::max(item.scale - design.collectEffectShrinkSpeed * deltaTime, MIN_SCALE);
}

} // namespace qeld
