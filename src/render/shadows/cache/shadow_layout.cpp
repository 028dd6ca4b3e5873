/*
 * Projects boxes onto the texel plane, works out which texels one window keeps, and intersects
 * rays with unit solids. Layout does its work once, in the constructor: edge normals and half
 * widths come first because StoredRow and Stored read them to build the row table. StoredRows
 * moves such centre-relative rows to absolute texels, and Strips folds those into the texture
 * through FloorDiv and Mod. The ray functions share no state with the layout.
 */
#include "render/shadows/cache/shadow_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld::shadow_cache {
namespace {

constexpr double MARGIN = 1.5;
constexpr double TEXEL_LIMIT = 1e8;

// Converting a double outside int's range is undefined, and std::clamp passes a NaN through, so
// NaN is caught first.
int ClampTexel(double value) {
    if (std::isnan(value))
        return static_cast<int>(TEXEL_LIMIT);
    return static_cast<int>(std::clamp(value, -TEXEL_LIMIT, TEXEL_LIMIT));
}

// A minimum and maximum that pass over a NaN.
float Larger(float a, float b) {
    // The result is NaN only when both inputs are, which lets the box case of Intersect start from
    // NaN and take its first axis unchanged.
    return std::isnan(b) ? a : (std::isnan(a) ? b : std::max(a, b));
}
float Smaller(float a, float b) {
    return std::isnan(b) ? a : (std::isnan(a) ? b : std::min(a, b));
}

// A ray parallel to a slab gets a huge finite inverse, because infinity times a zero distance
// would be NaN. Adding 1e-30 makes -0 count as positive.
float Inverse(float value) {
    if (std::abs(value) < 1e-12f)
        return std::copysign(1e30f, value + 1e-30f);
    return 1 / value;
}

} // namespace

TexelRect Union(const TexelRect& a, const TexelRect& b) {
    // Empty input must not reach the min and max: NO_TEXELS with (10, 10, 20, 20) would give (1,
    // 1, 20, 20).
    if (a.x > a.z)
        return b;
    if (b.x > b.z)
        return a;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

TexelRect Texels(Vec3 min, Vec3 max, Vec3i across, Vec3i up) {
    const glm::dvec3 center = (glm::dvec3(min) + glm::dvec3(max)) * 0.5;
    const glm::dvec3 half = (glm::dvec3(max) - glm::dvec3(min)) * 0.5;
    const auto range = [&](Vec3i axis) {
        const glm::dvec3 a(axis);
        const double middle = glm::dot(a, center);
        const double reach = glm::dot(glm::abs(a), half);
        // Texel t has its centre at t + 0.5. Middle 0 and reach 2 cover the centres -1.5 to 1.5,
        // texels -2 to 1, and the extra texel on each side makes that -3 to 2.
        return std::pair(ClampTexel(std::ceil(middle - reach - 0.5) - 1),
                         ClampTexel(std::floor(middle + reach - 0.5) + 1));
    };
    const auto [firstU, lastU] = range(across);
    const auto [firstV, lastV] = range(up);
    return {firstU, firstV, lastU, lastV};
}

// Rounds toward minus infinity, for b > 0. FloorDiv(-1, 2047) is -1 where plain division gives 0,
// so the rows just below 0 belong to strip -1.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((b - 1 - a) / b);
}

int Mod(int a, int b) {
    return ((a % b) + b) % b;
}

int Strips::Index(int u, int v) const {
    const int strip = Strip(v);
    return Mod(u - shift * strip, columns) + columns * (v - stripRows * strip);
}

Vec2i StoredRows::Row(int v) const {
    const int k = v + below - center.y;
    if (k < 0 || k >= std::ssize(rows) || rows[k].x > rows[k].y)
        return {1, 0};
    return rows[k] + center.x;
}

Layout::Layout(Vec3i across, Vec3i up, int columns, int stripRows, int shift)
    : across(across), up(up), strips{columns, stripRows, shift} {
    // The three edges of the window's box, projected. They span a hexagon, and half the sum of
    // |edge . normal| is its half width across each pair of sides.
    const std::array<glm::dvec2, 3> edges{
        glm::dvec2(across.x, up.x) * double(MAX_SIDE),
        glm::dvec2(across.y, up.y) * double(MAX_SIDE),
        glm::dvec2(across.z, up.z) * double(WINDOW_BLOCKS),
    };
    for (int i = 0; i < 3; ++i)
        normals[i] = glm::dvec2(-edges[i].y, edges[i].x) / glm::length(edges[i]);
    normals[3] = {0, 1};
    for (int i = 0; i < 4; ++i) {
        double half = 0;
        for (const glm::dvec2& edge : edges)
            half += std::abs(glm::dot(edge, normals[i])) * 0.5;
        if (i < 3)
            hexagonHalves[i] = half;
        storedHalves[i] = half + (std::abs(normals[i].x) + std::abs(normals[i].y)) * MARGIN;
    }
    // The row table needs all normals and halves in place. For the coarse layout the half height
    // is 1340 + 1.5, so the table runs from -1343 to 1343 and its outermost rows are empty.
    storedRowsBelow = static_cast<int>(std::ceil(storedHalves[3])) + 1;
    for (int dv = -storedRowsBelow; dv <= storedRowsBelow; ++dv) {
        const Vec2i row = StoredRow(dv);
        storedRows.push_back(row);
        if (row.x <= row.y)
            storedTexels += row.y - row.x + 1;
    }

    toSun = TOWARD_SUN;
    // Taking tilt * up from toSun cancels z, so toSun . p = tilt * v + depthAxis . p: depth
    // follows from the texel row and x, y alone.
    tilt = toSun.z / static_cast<float>(up.z);
    depthAxis = {toSun.x - tilt * static_cast<float>(up.x), toSun.y - tilt * static_cast<float>(up.y), 0};
    depthZero = (depthAxis.x + depthAxis.y) * 15.5f;
    acrossStep = Vec3(across) / glm::dot(Vec3(across), Vec3(across));
    upStep = Vec3(up) / glm::dot(Vec3(up), Vec3(up));
    texelsPerUnit = std::min(glm::length(Vec3(across)), glm::length(Vec3(up)));
}

// The strip numbers must keep any two stored texels of a window from folding together. A stored
// row here has at most 1924 texels, which fits in 1995 columns.
const Layout& Layout::High() {
    static const Layout layout({20, -40, 0}, {32, 16, 26}, 1995, 2047, 954);
    return layout;
}

const Layout& Layout::Ultra() {
    static const Layout layout({40, -80, 0}, {64, 32, 52}, 3970, 4095, 1894);
    return layout;
}

bool Layout::Stored(int du, int dv) const {
    for (int i = 0; i < 4; ++i) {
        if (std::abs((du + 0.5) * normals[i].x + (dv + 0.5) * normals[i].y) > storedHalves[i])
            return false;
    }
    return true;
}

Vec2i Layout::StoredRow(int dv) const {
    double lo = std::numeric_limits<double>::lowest();
    double hi = std::numeric_limits<double>::max();
    for (int i = 0; i < 4; ++i) {
        const glm::dvec2& n = normals[i];
        const double k = (dv + 0.5) * n.y;
        if (std::abs(n.x) < 1e-12) {
            if (std::abs(k) > storedHalves[i])
                return {1, 0};
            continue;
        }
        // The sign of n.x decides which of a and b is the lower bound, hence the min and max
        // below.
        const double a = (storedHalves[i] - k) / n.x;
        const double b = (-storedHalves[i] - k) / n.x;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    }
    if (lo > hi)
        return {1, 0};
    int first = static_cast<int>(std::ceil(lo - 0.5));
    int last = static_cast<int>(std::floor(hi - 0.5));
    // Rounding in the divisions can put an end off by a texel. Stored has the last word, so each
    // end is walked in or out until the row agrees with it exactly.
    while (first <= last && !Stored(first, dv))
        ++first;
    while (Stored(first - 1, dv))
        --first;
    while (last >= first && !Stored(last, dv))
        --last;
    if (last < first)
        return {1, 0};
    while (Stored(last + 1, dv))
        ++last;
    return {first, last};
}

Vec2i Layout::Center(int windowTop) const {
    // 31 / 2 stands for 15.5 and divides exactly because the sums are even: for the coarse layout
    // -20 * 31 / 2 = -310 and 48 * 31 / 2 = 744.
    return {(across.x + across.y) * 31 / 2, (windowTop - 22) * up.z + (up.x + up.y) * 31 / 2};
}

Vec2i Layout::TraceCenter() const {
    return {(across.x + across.y) * 31 / 2, (up.x + up.y) * 31 / 2};
}

// Solves a t^2 + 2 b t + c = 0, so d need not have unit length. From (0, 0, 3) along (0, 0, -1),
// disc is 9 - 8 = 1 and the ray is inside from t = 2 to 4. The negated test also rejects a NaN.
bool Sphere(Vec3 o, Vec3 d, float& into, float& outOf) {
    const float b = glm::dot(o, d);
    const float a = glm::dot(d, d);
    const float disc = b * b - a * (glm::dot(o, o) - 1);
    if (!(disc >= 0)) {
        into = outOf = 0;
        return false;
    }
    const float root = std::sqrt(disc);
    into = (-b - root) / a;
    outOf = (root - b) / a;
    return true;
}

// Cuts the interval inside the infinite cylinder with the one between the two end planes. The
// early returns leave into and outOf unwritten, so they may be read only after true.
bool Round(Vec3 o, Vec3 d, float low, float high, float& into, float& outOf) {
    const float a = d.x * d.x + d.y * d.y;
    const float c = o.x * o.x + o.y * o.y - 1;
    float enter = -1e30f;
    float leave = 1e30f;
    if (a < 1e-12f) {
        if (c > 0)
            return false;
    } else {
        const float b = o.x * d.x + o.y * d.y;
        const float disc = b * b - a * c;
        if (!(disc >= 0))
            return false;
        const float root = std::sqrt(disc);
        enter = (-b - root) / a;
        leave = (root - b) / a;
    }
    const float inverse = Inverse(d.z);
    const float z1 = (low - o.z) * inverse;
    const float z2 = (high - o.z) * inverse;
    into = Larger(enter, Smaller(z1, z2));
    outOf = Smaller(leave, Larger(z1, z2));
    return outOf >= into;
}

bool Intersect(int kind, float cap, Vec3 o, Vec3 d, float& into, float& outOf) {
    switch (kind) {
    case 1: return Sphere(o, d, into, outOf);
    case 3: return Round(o, d, -1, 1, into, outOf);
    case 4: {
        const float h = 1 - cap;
        bool hit = Round(o, d, -h, h, into, outOf);
        // Each end is a sphere squashed to height cap; scaling z by s in both o and d makes it a
        // unit sphere and keeps t. With cap 0.25 the centre is at 0.75, and the tip at z = 1 maps
        // to 4 * 0.25 = 1.
        const float s = 1 / std::max(cap, 1e-4f);
        for (const float end : {-h, h}) {
            float a = 0;
            float b = 0;
            if (!Sphere({o.x, o.y, s * (o.z - end)}, {d.x, d.y, s * d.z}, a, b))
                continue;
            // The capsule is convex, so the hull of the parts' intervals is the whole interval.
            into = hit ? std::min(into, a) : a;
            outOf = hit ? std::max(outOf, b) : b;
            hit = true;
        }
        return hit;
    }
    default: {
        into = std::numeric_limits<float>::quiet_NaN();
        outOf = std::numeric_limits<float>::quiet_NaN();
        for (int axis = 0; axis < 3; ++axis) {
            const float inverse = Inverse(d[axis]);
            const float t1 = (-1 - o[axis]) * inverse;
            const float t2 = (1 - o[axis]) * inverse;
            into = Larger(into, Smaller(t1, t2));
            outOf = Smaller(outOf, Larger(t1, t2));
        }
        return outOf >= into;
    }
    }
}

} // namespace qeld::shadow_cache
