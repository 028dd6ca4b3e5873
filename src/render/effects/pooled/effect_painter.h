#pragma once

#include "engine/text/text_layout.h"
#include "render/effects/effect_frame.h"
#include "render/per_mesh.h"

#include <memory>
#include <vector>

namespace qeld {

// Collects what the pooled effects of one farm show, and draws it all at once: one instanced draw for
// each kind of particle, and one mesh for all lettering.
class EffectPainter {
public:
    EffectPainter();

    void AddParticle(MeshId mesh, engine::Vec3 localPosition, engine::Quat rotation, float size,
                     engine::Color color);

    // Lettering faces the camera. The quad is in cells from `anchor`.
    void AddGlyph(engine::Vec3 anchor, const engine::GlyphQuad& quad);

    // Draws what was added since the last call.
    void Flush(const EffectFrame& frame);

private:
    struct ParticleBatch {
        std::vector<engine::Mat4> transforms;
        std::vector<engine::Color> colors;
    };

    void FlushParticles(const EffectFrame& frame);
    void FlushLettering(const EffectFrame& frame);

    PerMesh<ParticleBatch> particles;
    engine::MaterialPtr particleMaterial;

    std::vector<engine::Vertex> glyphVertices;
    std::vector<uint32_t> glyphIndices;
    std::shared_ptr<engine::Mesh> lettering = std::make_shared<engine::Mesh>();
    engine::MaterialPtr letteringMaterial;
    engine::PropertyBlock letteringProperties;
};

} // namespace qeld
