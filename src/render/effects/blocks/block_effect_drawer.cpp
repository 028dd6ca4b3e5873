/*
 * Sorts the frame's effects into instance lists and hands those to the frame for drawing. Draw
 * refills the buffers first, then submits the cubes, then the decorations, so both submitting
 * methods rely on PrepareCrumbleDraws having run in the same call. The cubes share one mesh, which
 * is built on the first Draw.
 */
#include "render/effects/blocks/block_effect_drawer.h"

#include "render/farm_assets.h"

namespace qeld {

using namespace engine;

namespace {

MeshPtr CreateCubeMesh() {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const Vec3& normal :
         {Vec3(0, 0, 1), Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)}) {
        // Cycling the normal's parts gives a vector at right angles to it. As u x v is the normal
        // again, the corners below run counter-clockwise seen from outside. For (0, 0, 1), u is
        // (1, 0, 0) and v is (0, 1, 0).
        const Vec3 u(normal.z, normal.x, normal.y);
        const Vec3 v = glm::cross(normal, u);
        // The indices go in before the vertices, while size() is still the number of the face's
        // first corner.
        for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(static_cast<uint32_t>(vertices.size()) + corner);
        for (const Vec3& toCorner : {-u - v, u - v, u + v, v - u})
            vertices.push_back({.position = (normal + toCorner) / 2.f, .normal = normal});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::span<const Vertex>(vertices), indices);
    return mesh;
}

} // namespace

void BlockEffectDrawer::Draw(std::span<const CrumbleEffect> effects, const EffectFrame& frame) {
    static const MeshPtr cube = CreateCubeMesh();
    if (effects.empty())
        return;
    PrepareCrumbleDraws(effects, frame);
    DrawCrumbleEffects(cube, frame);
    DrawCrumbleDecorationEffects(frame);
}

void BlockEffectDrawer::DrawCrumbleEffects(const MeshPtr& cube, const EffectFrame& frame) const {
    frame.DrawInstanced(cube, FarmAssets::Get().crumbleMaterial, cubeTransforms, cubeColors);
}

void BlockEffectDrawer::DrawCrumbleDecorationEffects(const EffectFrame& frame) const {
    for (const auto& [mesh, transforms] : decorationBatches)
        frame.DrawInstanced(MeshOf(mesh), FarmAssets::Get().paletteMaterial, transforms);
}

void BlockEffectDrawer::AddCrumbleDecorationTransform(const CrumbleDecoration& decoration,
                                                      const Mat4& world) {
    // The decoration is turned about the cube's centre first, and then placed along with the
    // piece.
    decorationBatches[decoration.mesh].push_back(world * glm::mat4_cast(decoration.localRotation));
}

void BlockEffectDrawer::PrepareCrumbleDraws(std::span<const CrumbleEffect> effects,
                                            const EffectFrame& frame) {
    cubeTransforms.clear();
    cubeColors.clear();
    // Only the lists are emptied. A mesh seen once stays as a key, with an empty list while no
    // piece carries it.
    for (auto& batch : decorationBatches)
        batch.value.clear();

    for (const CrumbleEffect& effect : effects) {
        const Mat4 world = frame.Place(effect.localPosition, effect.rotation, effect.scale);
        if (effect.kind != CrumbleEffectKind::InvisibleBlock) {
            // Transforms and colours are matched by index, so they must be pushed together.
            cubeTransforms.push_back(world);
            cubeColors.push_back(effect.color);
        }
        for (const CrumbleDecoration& decoration : effect.decorations) {
            if (decoration.mesh)
                AddCrumbleDecorationTransform(decoration, world);
        }
    }
}

} // namespace qeld
