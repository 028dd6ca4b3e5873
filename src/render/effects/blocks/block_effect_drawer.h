#pragma once

#include "render/effects/blocks/crumble_effect.h"
#include "render/effects/effect_frame.h"
#include "render/per_mesh.h"

#include <span>
#include <vector>

namespace qeld {

// Draws block effects as instanced cubes, and their decorations as one batch per mesh. Its buffers are
// kept from frame to frame.
class BlockEffectDrawer {
public:
    void Draw(std::span<const CrumbleEffect> effects, const EffectFrame& frame);

private:
    void PrepareCrumbleDraws(std::span<const CrumbleEffect> effects, const EffectFrame& frame);
    void AddCrumbleDecorationTransform(const CrumbleDecoration& decoration, const engine::Mat4& world);
    void DrawCrumbleEffects(const engine::MeshPtr& cube, const EffectFrame& frame) const;
    void DrawCrumbleDecorationEffects(const EffectFrame& frame) const;

    std::vector<engine::Mat4> cubeTransforms;
    std::vector<engine::Color> cubeColors;
    PerMesh<std::vector<engine::Mat4>> decorationBatches;
};

} // namespace qeld
