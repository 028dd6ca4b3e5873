/*
 * Bakes how a set of boxes looks from a square grid of downward directions into one bitmap. A page
 * per direction holds three faces of the proxy below one another, and a texel averages the rays
 * that enter there: distance, coverage, ramp position and the share that hit a top. Bake gives
 * each row of directions its own job and tracer; the jobs write to separate pages, so they need no
 * lock. RampUvs and RampPositions turn the boxes' palette positions into the ramp values that Bake
 * stores.
 */
#include "render/shadows/traced_light_field.h"

#include "engine/base/threads/jobs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qeld::TracedLightField {

using engine::Bounds;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

namespace {

// Marks a ray that met nothing, so real box indices end at 254.
constexpr uint8_t NO_BOX = 255;
constexpr float TINY = 1e-6f;
constexpr int ROW_MULTIPLE = 4;
constexpr float MAX_SIDE_ROWS = 1 << 16;
constexpr int BOX_CORNERS = 8;

// A face of the proxy: the axis across it, and the axes of its columns and rows.
struct Region {
    int normalAxis;
    int uAxis;
    int vAxis;
};

// The order is that of the faces down a page. The top must stay first, because Bake gives the
// first region a square of texels.
constexpr std::array<Region, 3> REGIONS{{{2, 0, 1}, {0, 1, 2}, {1, 0, 2}}};

struct Hit {
    float distance = std::numeric_limits<float>::max();
    uint8_t box = NO_BOX;
    bool throughTop = false;
};

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(engine::RoundToInt(value * 255), 0, 255));
}

// Keeps the inverse direction finite for rays parallel to an axis.
float NonZero(float value) {
    return std::abs(value) < TINY ? TINY : value;
}

float SquaredDistance(Vec2 a, Vec2 b) {
    return glm::dot(a - b, a - b);
}

// The nearest hits of parallel rays that start on a grid over one face of the proxy.
class RegionTracer {
public:
    RegionTracer(Vec3 proxyMin, Vec3 proxySize) : proxyMin(proxyMin), proxySize(proxySize) {}

    void Begin(const Region& newRegion, Vec3 newDirection, Vec2i newRays) {
        region = newRegion;
        direction = newDirection;
        rays = newRays;
        const int axis = region.normalAxis;
        // Rays enter through the side that faces them, so one going down starts at the top of the
        // proxy.
        plane = proxyMin[axis] + (direction[axis] < 0 ? proxySize[axis] : 0);
        // Resets all rays to misses, and reuses the buffer when it is large enough.
        hits.assign(static_cast<size_t>(rays.x) * rays.y, {});
    }

    void DrawBox(const Bounds& box, uint8_t index) {
        // Rays parallel to the face do not enter through it, and Footprint would divide by zero.
        // This happens with an odd number of directions, whose middle tangent is zero; the region
        // then stays empty.
        if (std::abs(direction[region.normalAxis]) < TINY)
            return;
        const Vec3 inverse = 1.0f / Vec3(NonZero(direction.x), NonZero(direction.y), NonZero(direction.z));
        const auto [first, last] = Footprint(box);
        for (int row = first.y; row <= last.y; ++row) {
            for (int column = first.x; column <= last.x; ++column) {
                const Vec3 origin = Entry((Vec2(column, row) + 0.5f) / Vec2(rays));
                // Slab test: the ray is inside the box between the last of its three entries and
                // the first of its three exits.
                const Vec3 a = (box.min - origin) * inverse;
                const Vec3 b = (box.max - origin) * inverse;
                const Vec3 near = glm::min(a, b);
                const Vec3 far = glm::max(a, b);
                // A ray that starts inside the box hits it at distance 0.
                const float enter = std::max({near.x, near.y, near.z, 0.0f});
                Hit& hit = hits[column + row * rays.x];
                // The nearest box wins, and the earlier one on a tie. If z was the last slab
                // entered, the ray came through the top, as all directions go down.
                if (enter <= std::min({far.x, far.y, far.z}) && enter < hit.distance)
                    hit = {enter, index, near.z >= std::max(near.x, near.y)};
            }
        }
    }

    // Misses add zeros, so the other channels are weighted by coverage. If three of four rays hit
    // at 0.4 of the diagonal, the texel holds 0.3 and 0.75, and 0.3 / 0.75 gives the distance
    // back.
    engine::Color32 GatherTexel(Vec2i texel, int samples, std::span<const float> ramp) const {
        const float diagonal = glm::length(proxySize);
        engine::Vec4 sum(0);
        for (int row = texel.y * samples; row < (texel.y + 1) * samples; ++row) {
            for (int column = texel.x * samples; column < (texel.x + 1) * samples; ++column) {
                if (const Hit& hit = hits[column + row * rays.x]; hit.box != NO_BOX)
                    sum += engine::Vec4(hit.distance / diagonal, 1, hit.box < ramp.size() ? ramp[hit.box] : 0,
                                        hit.throughTop);
            }
        }
        const engine::Vec4 mean = sum / static_cast<float>(samples * samples);
        return {ToByte(mean.x), ToByte(mean.y), ToByte(mean.z), ToByte(mean.w)};
    }

private:
    Vec3 Entry(Vec2 uv) const {
        Vec3 point = proxyMin;
        point[region.normalAxis] = plane;
        point[region.uAxis] += uv.x * proxySize[region.uAxis];
        point[region.vAxis] += uv.y * proxySize[region.vAxis];
        return point;
    }

    // The first and last ray that can meet the box, with one to spare all round.
    std::pair<Vec2i, Vec2i> Footprint(const Bounds& box) const {
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high = -low;
        for (int i = 0; i < BOX_CORNERS; ++i) {
            // The three bits of `i` choose the low or high end of each axis, which yields all
            // eight corners.
            const Vec3 corner = glm::mix(box.min, box.max, glm::bvec3(i & 1, i & 2, i & 4));
            const float toPlane = (plane - corner[region.normalAxis]) / direction[region.normalAxis];
            const Vec3 inProxy = (corner + direction * toPlane - proxyMin) / proxySize;
            const Vec2 ray = Vec2(inProxy[region.uAxis], inProxy[region.vAxis]) * Vec2(rays);
            low = glm::min(low, ray);
            high = glm::max(high, ray);
        }
        const Vec2i first(engine::FloorToInt(low.x - 1), engine::FloorToInt(low.y - 1));
        const Vec2i last(engine::CeilToInt(high.x + 1), engine::CeilToInt(high.y + 1));
        return {glm::max(first, Vec2i(0)), glm::min(last, rays - 1)};
    }

    Vec3 proxyMin;
    Vec3 proxySize;
    Region region{};
    Vec3 direction{0};
    Vec2i rays{0};
    float plane = 0;
    std::vector<Hit> hits;
};

// Pages run through the x tangents first, then the y tangents. With 44 directions, page 45 has
// step 1 in both.
Vec3 DirectionOfPage(int page, const Layout& layout) {
    const Vec2 steps(page % layout.directions, page / layout.directions);
    return glm::normalize(Vec3(FIRST_TANGENT + layout.TangentStep() * steps, -1));
}

} // namespace

// At least two directions are needed because TangentStep divides by one less. `pageColumns` is
// computed from `across`, so `across` must be declared before it. A size of 4096 with pages 56
// wide gives 73 columns.
Layout::Layout(int size, int wantedDirections, int wantedAcross)
    : directions(std::max(wantedDirections, 2)),
      across(std::max(wantedAcross, ROW_MULTIPLE)),
      pageColumns(std::max(size / across, 1)) {}

float Layout::TangentStep() const {
    // Spreads the tangents evenly from FIRST_TANGENT to its negative, both included.
    return -2 * FIRST_TANGENT / static_cast<float>(directions - 1);
}

int Layout::Up(Vec3 proxySize) const {
    // Gives the sides about the same texel size as the top. A proxy 1 wide and 0.9 high with 56
    // texels across needs 51 rows, cut to 48 by the multiple of four.
    const float rows = std::ceil(proxySize.z * static_cast<float>(across) / proxySize.x);
    // Negated so that a NaN from a proxy without size ends here as well, instead of reaching the
    // conversion to int.
    if (!(rows >= ROW_MULTIPLE && rows <= MAX_SIDE_ROWS))
        return ROW_MULTIPLE;
    return static_cast<int>(rows) / ROW_MULTIPLE * ROW_MULTIPLE;
}

int Layout::Height(Vec3 proxySize) const {
    // Rounds the rows of pages up: 44 * 44 = 1936 pages in 73 columns take 27 rows.
    return (directions * directions + pageColumns - 1) / pageColumns * PageHeight(proxySize);
}

engine::Vec4 Layout::Grid() const {
    return engine::Vec4(directions, FIRST_TANGENT, TangentStep(), pageColumns);
}

engine::Vec4 Layout::Page(Vec3 proxySize) const {
    // The last value is the diagonal by which GatherTexel divides distances, so a reader can scale
    // them back.
    return engine::Vec4(across, Up(proxySize), PageHeight(proxySize), glm::length(proxySize));
}

engine::Bitmap Bake(std::span<const Bounds> boxes, std::span<const float> ramp, Vec3 proxyMin, Vec3 proxyMax,
                    const Layout& layout, int samples) {
    const Vec3 size = proxyMax - proxyMin;
    engine::Bitmap field(Vec2i(layout.Width(), layout.Height(size)));
    // Boxes beyond the first 255 are left out, since their index would not fit a byte beside
    // NO_BOX.
    boxes = boxes.first(std::min<size_t>(boxes.size(), NO_BOX));

    const auto bakePage = [&](int page, RegionTracer& tracer) {
        Vec2i corner(layout.across * (page % layout.pageColumns),
                     layout.PageHeight(size) * (page / layout.pageColumns));
        for (const Region& region : REGIONS) {
            // Recognises the top by its address, so the loop must take the regions by reference.
            const Vec2i texels(layout.across, &region == &REGIONS.front() ? layout.across : layout.Up(size));
            tracer.Begin(region, DirectionOfPage(page, layout), texels * samples);
            // All boxes must be drawn before the texels are gathered, as a later box may lie
            // nearer.
            for (size_t i = 0; i < boxes.size(); ++i)
                tracer.DrawBox(boxes[i], static_cast<uint8_t>(i));
            for (int y = 0; y < texels.y; ++y) {
                for (int x = 0; x < texels.x; ++x)
                    field.At(corner.x + x, corner.y + y) = tracer.GatherTexel({x, y}, samples, ramp);
            }
            corner.y += texels.y;
        }
    };
    // One tracer, and so one buffer, serves a whole row of directions.
    const auto bakeRow = [&](int row) {
        RegionTracer tracer(proxyMin, size);
        for (int column = 0; column < layout.directions; ++column)
            bakePage(column + row * layout.directions, tracer);
    };
    // The jobs use local variables by reference, so they must finish before this returns.
    engine::ScheduleParallelFor(layout.directions, 1, bakeRow).Wait();
    return field;
}

std::vector<Vec2> RampUvs(std::span<const Vec2> uvs) {
    std::vector<Vec2> ramp;
    for (const Vec2& uv : uvs) {
        // Positions less than 0.001 apart count as one colour, since the squared distance is
        // compared.
        if (std::ranges::none_of(ramp, [&](Vec2 kept) { return SquaredDistance(kept, uv) < TINY; }))
            ramp.push_back(uv);
    }
    // Sorted by v and then u, so that neighbours on the ramp lie near each other in the palette's
    // rows.
    std::ranges::sort(ramp, {}, [](Vec2 uv) { return std::pair(uv.y, uv.x); });
    // Colours beyond MAX_RAMP are dropped; RampPositions gives their boxes the nearest one that is
    // left.
    ramp.resize(std::min(ramp.size(), MAX_RAMP));
    return ramp;
}

std::vector<float> RampPositions(std::span<const Vec2> uvs, std::span<const Vec2> ramp) {
    std::vector<float> positions(uvs.size());
    // A single colour needs no position, and the division below would be by zero, so all boxes get
    // 0.
    if (ramp.size() < 2)
        return positions;
    std::ranges::transform(uvs, positions.begin(), [&](Vec2 uv) {
        const auto nearest =
            std::ranges::min_element(ramp, {}, [&](Vec2 entry) { return SquaredDistance(entry, uv); });
        // Spaces the entries evenly from 0 to 1: the fourth of five lies at 3 / 4 = 0.75.
        return static_cast<float>(nearest - ramp.begin()) / static_cast<float>(ramp.size() - 1);
    });
    return positions;
}

} // namespace qeld::TracedLightField
