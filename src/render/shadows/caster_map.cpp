/*
 * Draws every caster's bounds as the blurred shadow of an ellipsoid, on the CPU, into a texture
 * with two half floats per texel. Draw first restores the rectangle that the previous call
 * darkened, then lets the casters darken their own rectangles one by one, and keeps the union of
 * these for the next call. Resize must have made the texture before anything else is called.
 * Points go from grid space to texels by adding ORIGIN and dividing by TEXEL_SIZE, and back by the
 * reverse.
 */
#include "render/shadows/caster_map.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>

namespace qeld {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

namespace {

constexpr int CASTER_MAP_TEXELS_PER_CELL = 4;
// Cells added on every side, so that a shadow that falls beside the grid still has texels. A grid
// 10 cells wide gets (10 + 2 * 4) * 4 = 72 texels.
constexpr int CASTER_MAP_MARGIN = 4;
constexpr float TEXEL_SIZE = 1.0f / CASTER_MAP_TEXELS_PER_CELL;
// Where grid position 0 lies from the map's corner, in cells.
constexpr float ORIGIN = CASTER_MAP_MARGIN + 0.5f;
// Lies far below real undersides, so that the maximum taken in DrawCaster replaces it, and still
// fits a half float.
constexpr float NO_CASTER_BOTTOM = -1000;
// A model does not fill its bounds.
constexpr float CASTER_FIT = 0.85f;
constexpr float CASTER_RAY_STEP = 0.25f;
constexpr float MIN_SUN_HEIGHT = 0.01f;
constexpr float MIN_SUN_SLANT = 0.0001f;

// The outline of an ellipsoid's shadow on the plane z = 0.
struct Blob {
    // Divides by sun.z, which must be positive; Draw returns before this for a sun that is too
    // low.
    Blob(const engine::Bounds& caster, Vec3 sun) {
        const float slant = glm::length(Vec2(sun));
        const float halfHeight = CASTER_FIT * caster.Extents().z;
        direction = slant > MIN_SUN_SLANT ? Vec2(sun) / slant : Vec2(1, 0);
        // Slides the centre down the sun's ray to z = 0. With the sun at (0.6, 0, 0.8), a centre 4
        // high lands 3 units away, on the side opposite the sun.
        center = Vec2(caster.Center()) - Vec2(sun) * caster.Center().z / sun.z;
        bottom = caster.Center().z - halfHeight;
        acrossRadius = CASTER_FIT * (caster.Extents().x + caster.Extents().y) / 2;
        // Half the length of the ellipsoid's silhouette, stretched by the slanting light. With
        // both radii 1 and the sun as above it is hypot(0.6, 0.8) / 0.8 = 1.25; under a vertical
        // sun it equals acrossRadius.
        alongRadius = std::hypot(slant * halfHeight, sun.z * acrossRadius) / sun.z;
        // The added texel keeps this above zero for a caster at ground level, since Coverage
        // divides by it.
        halfPenumbra = CasterMap::SOFTNESS * std::max(caster.Center().z, 0.0f) / sun.z + TEXEL_SIZE;
    }

    float Reach() const { return halfPenumbra + alongRadius + TEXEL_SIZE; }

    // Estimates how far the point lies outside the outline and turns that into a ramp: 1 from
    // halfPenumbra inside, 0.5 on the outline, 0 from halfPenumbra outside.
    float Coverage(Vec2 point) const {
        const Vec2 offset = point - center;
        const float along = (direction.x * offset.x + direction.y * offset.y) / alongRadius;
        const float across = (direction.x * offset.y - direction.y * offset.x) / acrossRadius;
        const float outside =
            std::min(acrossRadius, alongRadius) * (std::sqrt(along * along + across * across) - 1);
        return 1 - std::clamp(outside / (2 * halfPenumbra) + 0.5f, 0.0f, 1.0f);
    }

    Vec2 center;
    Vec2 direction;
    float bottom;
    float alongRadius;
    float acrossRadius;
    float halfPenumbra;
};

// How far below `top` the sun's ray through a point of the plane meets the ground; `limit` at most.
float DropToGround(const ShadowCells& ground, Vec2 onPlane, float top, Vec2 slope, float limit) {
    // A steep slope shortens the step, so that the ray moves at most a quarter of a cell sideways
    // and does not jump over one. A slope of 1.25 gives steps of 0.2 in height.
    const float step = CASTER_RAY_STEP / std::max(1.0f, glm::length(slope));
    for (float drop = 0; drop < limit; drop += step) {
        const float height = top - drop;
        if (height <= ground.GroundAt(onPlane + slope * height))
            return drop;
    }
    return limit;
}

// The order matches the texture's channels: light in the first, the underside in the second.
uint32_t Pack(const CasterMap::Texel& texel) {
    return glm::packHalf2x16({texel.light, texel.casterBottom});
}

CasterMap::Texel Unpack(uint32_t halves) {
    const Vec2 values = glm::unpackHalf2x16(halves);
    return {values.x, values.y};
}

} // namespace

void CasterMap::Resize(Vec2i newGridSize) {
    if (texture && newGridSize == gridSize)
        return;
    gridSize = newGridSize;
    const Vec2i size = (gridSize + 2 * CASTER_MAP_MARGIN) * CASTER_MAP_TEXELS_PER_CELL;
    texture = std::make_shared<engine::Texture>(engine::TextureDesc{size, engine::TextureFormat::Rg16F});
    Clear({0, 0, size.x, size.y});
    // The old rectangle was measured on the old texture, so it must not be cleared on the new one.
    drawn = {};
}

void CasterMap::Draw(std::span<const engine::Bounds> casters, Vec3 towardSun, const BlobLook& look,
                     const ShadowCells& ground) {
    // Leaves `drawn` empty as well, so that the early return below ends with a fully lit map and
    // nothing left to clear.
    Clear(std::exchange(drawn, {}));
    if (towardSun.z < MIN_SUN_HEIGHT)
        return;
    for (const engine::Bounds& caster : casters)
        DrawCaster(caster, towardSun, look, ground);
    texture->MarkChanged(drawn);
}

// With 72 texels the scale is 4 / 72 = 1 / 18 and the offset 4.5 / 18, so grid position 0 reads at
// 0.25, which is texel 18.
engine::Vec4 CasterMap::Frame() const {
    const Vec2 scale = static_cast<float>(CASTER_MAP_TEXELS_PER_CELL) / Vec2(texture->Size());
    return {scale, ORIGIN * scale};
}

CasterMap::Texel CasterMap::At(Vec2 gridPoint) const {
    const Vec2 position = (gridPoint + ORIGIN) / TEXEL_SIZE;
    const Vec2i texel = glm::clamp({engine::FloorToInt(position.x), engine::FloorToInt(position.y)}, Vec2i(0),
                                   texture->Size() - 1);
    return Unpack(texture->Texels<uint32_t>()[texel.x + texel.y * texture->Size().x]);
}

void CasterMap::Clear(const PixelRect& area) {
    const uint32_t lit = Pack({1, NO_CASTER_BOTTOM});
    for (int y = area.y; y < area.y + area.height; ++y)
        std::fill_n(&texture->Texels<uint32_t>()[area.x + y * texture->Size().x], area.width, lit);
    texture->MarkChanged(area);
}

void CasterMap::DrawCaster(const engine::Bounds& caster, Vec3 towardSun, const BlobLook& look,
                           const ShadowCells& ground) {
    const Blob blob(caster, towardSun);
    const Vec2 slope = Vec2(towardSun) / towardSun.z;
    const PixelRect area = TexelsAround(blob.center, blob.Reach());
    if (area.IsEmpty())
        return;
    const std::span<uint32_t> texels = texture->Texels<uint32_t>();
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            // The middle of the texel in grid space: texel 18 lies at 18.5 * 0.25 - 4.5 = 0.125.
            const Vec2 point = (Vec2(x, y) + 0.5f) * TEXEL_SIZE - ORIGIN;
            float light = 1;
            if (const float coverage = blob.Coverage(point); coverage > 0) {
                // The share of fadeHeight between the underside and the ground, squared below so
                // that the shadow fades slowly at first. With fadeHeight 3 and a drop of 1.5, full
                // coverage and darkness 1 leave 1 - (1 - 0.25) = 0.25 of the light. fadeHeight
                // must not be zero.
                const float height =
                    DropToGround(ground, point, blob.bottom, slope, look.fadeHeight) / look.fadeHeight;
                light = std::max(1 - coverage * look.darkness * (1 - height * height), 0.0f);
            }
            uint32_t& stored = texels[x + y * texture->Size().x];
            const Texel before = Unpack(stored);
            // Overlapping blobs keep the darker light instead of adding up, so the order of the
            // casters does not matter.
            stored = Pack({std::min(before.light, light), std::max(before.casterBottom, blob.bottom)});
        }
    }
    drawn = Union(drawn, area);
}

// The outermost ring stays lit, since lookups beyond the map are clamped to it.
PixelRect CasterMap::TexelsAround(Vec2 center, float reach) const {
    const Vec2 low = (center - reach + ORIGIN) / TEXEL_SIZE;
    const Vec2 high = (center + reach + ORIGIN) / TEXEL_SIZE;
    const Vec2i size = texture->Size();
    // The limits differ so that a blob beside the map gives an empty rectangle. On 72 texels, one
    // far to the right gets first 72 and last 70, one far to the left first 1 and last 0.
    const Vec2i first = glm::clamp({engine::FloorToInt(low.x), engine::FloorToInt(low.y)}, Vec2i(1), size);
    const Vec2i last = glm::clamp({engine::CeilToInt(high.x), engine::CeilToInt(high.y)}, Vec2i(0), size - 2);
    return {first.x, first.y, last.x - first.x + 1, last.y - first.y + 1};
}

} // namespace qeld
