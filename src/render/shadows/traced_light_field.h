#pragma once

#include "engine/gfx/resources/bitmap.h"

#include <span>
#include <vector>

// A light field lets a shader draw a dense little mesh of boxes as the one box around them, its proxy.
//
// The field has a page for each of a square of downward directions. A page shows, one above the other,
// what rays of that direction meet after entering the proxy through its top, through the side across x
// and through the side across y. A texel holds in G the share of its rays that hit and, each multiplied by
// that share: in R how far they went (1 is the proxy's diagonal), in B where the colour they met lies on
// the ramp, and in A the share that met a box from above.
namespace qeld::TracedLightField {

inline constexpr float FIRST_TANGENT = -0.98f;
inline constexpr size_t MAX_RAMP = 4;

struct Layout {
    // `size` is the most texels that a row of pages may take.
    Layout(int size, int directions, int across);

    float TangentStep() const;
    int Width() const { return across * pageColumns; }
    // The rows of a side region.
    int Up(engine::Vec3 proxySize) const;
    int PageHeight(engine::Vec3 proxySize) const { return across + 2 * Up(proxySize); }
    int Height(engine::Vec3 proxySize) const;

    // For the shader.
    engine::Vec4 Grid() const;
    engine::Vec4 Page(engine::Vec3 proxySize) const;

    int directions;
    int across;
    int pageColumns;
};

// `ramp` has a ramp position for each box; boxes beyond the 255th are ignored. A texel takes `samples`
// squared rays. The pages are shared out among the worker threads, and the call waits for them.
engine::Bitmap Bake(std::span<const engine::Bounds> boxes, std::span<const float> ramp, engine::Vec3 proxyMin,
                    engine::Vec3 proxyMax, const Layout& layout, int samples);

// The distinct texture coordinates, by v and then u; at most MAX_RAMP of them.
std::vector<engine::Vec2> RampUvs(std::span<const engine::Vec2> uvs);

// For each coordinate, where the nearest entry lies on the ramp, from 0 to 1.
std::vector<float> RampPositions(std::span<const engine::Vec2> uvs, std::span<const engine::Vec2> ramp);

} // namespace qeld::TracedLightField
