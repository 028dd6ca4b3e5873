/*
 * Gathers particles by mesh and glyphs into one vertex list, then hands both to the frame's draw
 * list in Flush. Everything is added in farm-local space, and the scene transform comes in only at
 * the flush. Particles get it multiplied into each matrix, while lettering passes it along with
 * the draw. Both flushes empty their lists, so effects have to be added again for each flush.
 */
#include "render/effects/pooled/effect_painter.h"

#include "engine/gfx/resources/graphics_assets.h"
#include "engine/text/glyph_atlas.h"
#include "render/farm_assets.h"

namespace qeld {

using namespace engine;

EffectPainter::EffectPainter()
    : particleMaterial(LoadMaterial("Particle")), letteringMaterial(LoadMaterial("WorldText")) {}

void EffectPainter::AddParticle(MeshId mesh, Vec3 localPosition, Quat rotation, float size, Color color) {
    ParticleBatch& batch = particles[mesh];
    batch.transforms.push_back(Trs(localPosition, rotation, Vec3(size)));
    batch.colors.push_back(color);
}

void EffectPainter::AddGlyph(Vec3 anchor, const GlyphQuad& quad) {
    // The indices must be added before the vertices, while the vertex count is still the index of
    // this quad's first corner. A second quad gets 4, 5, 6 and 4, 6, 7.
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
        glyphIndices.push_back(static_cast<uint32_t>(glyphVertices.size()) + corner);
    // The shader reads the normal as the corner's offset across the picture.
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        // All four corners share the anchor as their position, so the quad has no extent until the
        // shader applies the offset.
        glyphVertices.push_back({.position = anchor,
                                 .normal = Vec3(glm::mix(quad.rect.min, quad.rect.max, corner), 0),
                                 .uv = glm::mix(quad.uv.min, quad.uv.max, corner),
                                 .color = quad.color.ToColor32()});
    }
}

void EffectPainter::Flush(const EffectFrame& frame) {
    FlushParticles(frame);
    FlushLettering(frame);
}

void EffectPainter::FlushParticles(const EffectFrame& frame) {
    for (auto& [mesh, batch] : particles) {
        // This overwrites the stored matrices. Clearing them below keeps the scene transform from
        // being applied twice.
        for (Mat4& transform : batch.transforms)
            transform = frame.sceneTransform * transform;
        frame.DrawInstanced(MeshOf(mesh), particleMaterial, batch.transforms, batch.colors);
        batch.transforms.clear();
        batch.colors.clear();
    }
}

void EffectPainter::FlushLettering(const EffectFrame& frame) {
    if (glyphVertices.empty())
        return;
    lettering->Set(std::span<const Vertex>(glyphVertices), glyphIndices);
    letteringProperties.Set("_Glyphs", GlyphAtlas::Shared().GetTexture());
    frame.draws.Draw(
        lettering, {.material = letteringMaterial, .properties = &letteringProperties, .layer = frame.layer},
        frame.sceneTransform);
    // Emptied together, because the indices count from the start of the vertex list.
    glyphVertices.clear();
    glyphIndices.clear();
}

} // namespace qeld
