#pragma once

#include "engine/base/math/math.h"

#include <array>
#include <span>
#include <vector>

// The plane of texels that the sun-shadow cache stores its depths on, and the geometry its jobs share.
//
// Grid space: x along the farm's columns, y along its rows, z up in blocks; cell (x, y) spans x - 0.5 to
// x + 0.5. A grid point p lies on texel (across . p, up . p) of a plane across the fixed sun direction, so
// all points of one sun ray share a texel.
namespace qeld::shadow_cache {

using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;
using Vec4i = glm::ivec4;

// Inclusive (first u, first v, last u, last v); empty when first u > last u.
using TexelRect = Vec4i;
constexpr TexelRect NO_TEXELS{1, 1, 0, 0};

constexpr int MAX_SIDE = 32;
constexpr int WINDOW_BLOCKS = 44;
constexpr float NOTHING = -60000;
constexpr float NO_GROUND = -100000;
// The fixed direction toward the sun.
constexpr Vec3 TOWARD_SUN{-0.52581614f, -0.26290807f, 0.8089479f};
// The middle of a 32 x 32 grid at height 0; blockers and rays are relative to it.
constexpr Vec3 TRACE_ORIGIN{15.5f, 15.5f, 0};

inline bool IsEmpty(const TexelRect& rect) {
    return rect.x > rect.z || rect.y > rect.w;
}
TexelRect Union(const TexelRect& a, const TexelRect& b);
// The texels whose centres the box's projection covers, and one more on each side.
TexelRect Texels(Vec3 min, Vec3 max, Vec3i across, Vec3i up);

int FloorDiv(int a, int b);
int Mod(int a, int b);

// How the unbounded plane folds into one texture: by the lattice of (columns, 0) and (shift, stripRows).
// The texture has one row more than a strip, which repeats the first row of the next strip.
struct Strips {
    int columns = 0;
    int stripRows = 0;
    int shift = 0;

    int Strip(int v) const { return FloorDiv(v, stripRows); }
    int Index(int u, int v) const;
    int Padding(int u, int strip) const { return Mod(u - strip * shift, columns) + stripRows * columns; }
};

// The stored rows of one window, as absolute texel ranges.
struct StoredRows {
    std::span<const engine::Vec2i> rows;
    Vec2i center{0};
    int below = 0;

    // (first u, last u), or (1, 0) outside.
    Vec2i Row(int v) const;
};

class Layout {
public:
    Layout(Vec3i across, Vec3i up, int columns, int stripRows, int shift);

    // A window of the coarse and the fine shadows.
    static const Layout& High();
    static const Layout& Ultra();

    bool Stored(int du, int dv) const;
    Vec2i StoredRow(int dv) const;
    // The texel of the window's middle (15.5, 15.5, windowTop - 22).
    Vec2i Center(int windowTop) const;
    Vec2i TraceCenter() const;

    int Width() const { return strips.columns; }
    int Height() const { return strips.stripRows + 1; }
    bool Fits(int largestTextureSide) const {
        return Width() <= largestTextureSide && Height() <= largestTextureSide;
    }

    Vec3i across;
    Vec3i up;
    Strips strips;
    std::array<glm::dvec2, 4> normals{};
    std::array<double, 3> hexagonHalves{};
    std::array<double, 4> storedHalves{};
    // Relative to the centre, for dv = -storedRowsBelow ... storedRowsBelow.
    std::vector<Vec2i> storedRows;
    int storedRowsBelow = 0;
    // Many texel centres lie exactly on the stored region's edge, so the count follows the rounding of the
    // normals, which are divided by their edges' lengths: 15,370,126 for the fine layout. Exact arithmetic
    // would store 3,850,224 and 15,370,192, and multiplying by the inverse length 15,370,178 (the coarse
    // count is 3,850,174 either way).
    int storedTexels = 0;
    Vec3 toSun;
    Vec3 depthAxis;
    Vec3 acrossStep;
    Vec3 upStep;
    float depthZero = 0;
    float tilt = 0;
    float texelsPerUnit = 0;
};

// Ray o + t d against unit solids: the parameters where it enters and leaves.
bool Sphere(Vec3 o, Vec3 d, float& into, float& outOf);
bool Round(Vec3 o, Vec3 d, float low, float high, float& into, float& outOf);
// By blocker kind: 1 ellipsoid, 3 cylinder, 4 capsule, anything else the box -1 ... 1.
bool Intersect(int kind, float cap, Vec3 o, Vec3 d, float& into, float& outOf);

} // namespace qeld::shadow_cache
