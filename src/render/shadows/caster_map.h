#pragma once

#include "engine/gfx/resources/texture.h"
#include "render/shadows/shadow_cells.h"

#include <memory>
#include <span>

namespace qeld {

struct BlobLook {
    float darkness = 1;
    // A caster this high above the ground no longer darkens it.
    float fadeHeight = 3;
};

// The soft shadows of flying things, as they fall on the plane z = 0 of grid space. A texel holds the
// light that is left and the height of the highest underside above it, so that only what lies beneath a
// caster is darkened.
class CasterMap {
public:
    // How much a blob's penumbra widens for each unit of its caster's height.
    static constexpr float SOFTNESS = 0.1f;

    struct Texel {
        float light;
        float casterBottom;
    };

    // Makes a new, fully lit map when the size differs.
    void Resize(engine::Vec2i newGridSize);

    // Casters and the sun's direction are in grid space. Only what was or is shadowed is touched.
    void Draw(std::span<const engine::Bounds> casters, engine::Vec3 towardSun, const BlobLook& look,
              const ShadowCells& ground);

    engine::TexturePtr GetTexture() const { return texture; }
    // Takes a grid position to a texture coordinate: scale in xy, offset in zw.
    engine::Vec4 Frame() const;
    // The texel that holds a grid position.
    Texel At(engine::Vec2 gridPoint) const;

private:
    void Clear(const engine::PixelRect& area);
    void DrawCaster(const engine::Bounds& caster, engine::Vec3 towardSun, const BlobLook& look,
                    const ShadowCells& ground);
    engine::PixelRect TexelsAround(engine::Vec2 center, float reach) const;

    engine::Vec2i gridSize{0};
    std::shared_ptr<engine::Texture> texture;
    engine::PixelRect drawn;
};

} // namespace qeld
