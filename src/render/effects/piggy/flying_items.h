#pragma once

#include "core/design_constants.h"
#include "render/effects/effect_frame.h"
#include "render/per_mesh.h"

#include <vector>

namespace qeld {

// Collected items on their way into the piggy bank: each pops up, then homes in ever faster.
class FlyingItems {
public:
    using Design = DesignConstants::VFXDesignConstants;

    explicit FlyingItems(const Design& design) : design(design) {}

    // An item without a mesh does not fly.
    void Start(MeshId mesh, engine::Vec3 localPosition);

    void DrawMovingMeshEffects(const EffectFrame& frame);

    // Answers how many items have reached the goal.
    int UpdateMovingMeshEffects(engine::Vec3 goal, float deltaTime);

private:
    struct MovingMeshEffect {
        engine::Vec3 localPosition{0};
        float scale = 1;
        float speed = 0;
        float zVelocity = 0;
    };

    void Fly(MovingMeshEffect& item, engine::Vec3 goal, float deltaTime) const;

    const Design& design;
    PerMesh<std::vector<MovingMeshEffect>> movingMeshEffects;
    std::vector<engine::Mat4> transforms;
};

} // namespace qeld
