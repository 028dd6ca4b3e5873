/*
 * Holds the CPU work of one shadow drawing: sorting blockers into bands of rows, tracing depth
 * texels towards the sun, sampling surface heights and averaging light into far texels. All steps
 * share one ShadowWork. BinBlockers has to finish before TraceBand, which reads its lists, and
 * ComputeFar needs both the traced depth and the heights from ComputeTops, since it asks LitAt
 * about points just above those heights. Depths are measured along the sun's direction, growing
 * towards it, so a point is shaded when a blocker begins above it.
 */
#include "render/shadows/cache/shadow_jobs.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>

namespace qeld::shadow_cache {
namespace {

using engine::Vec2;

// Keeps the box test finite when the sun runs parallel to a face: an infinite inverse times a zero
// distance would be NaN. A component of 0 gives 1000000, and so does a tiny negative one, as the
// sign is dropped.
float SafeInverse(float c) {
    return 1 / (std::abs(c) < 1e-6f ? 1e-6f : c);
}

// The band range of a blocker, starting one row early so that a band also holds what the row after its last
// row meets: that row is traced for the padding rows.
bool Bands(const ShadowWork& work, const TexelRect& texels, int& from, int& to) {
    // With firstRow 100 and a blocker on rows 108 to 115, lo is 107 and the bands are 0 to 1. The
    // two outputs mean something only when the result is true.
    const int lo = std::max(texels.y - 1, work.firstRow);
    const int hi = std::min(texels.w, work.lastRow);
    from = (lo - work.firstRow) / BAND_ROWS;
    to = (hi - work.firstRow) / BAND_ROWS;
    return hi >= lo;
}

// Only the greatest beginning matters, because whatever lies below it is shaded by that blocker,
// whatever else is in the way. An equal beginning leaves the texel as it is.
void Keep(Vec2& texel, float begins, float reaches) {
    if (begins > texel.y)
        texel = {reaches, begins};
}

// Fills `buffer` for columns `first` to `last` inclusive, so it needs last - first + 1 entries;
// entry 0 is column `first`. NOTHING has to lie below real depths, or Keep would not take the
// first hit.
void Trace(const ShadowWork& work, int band, int v, int first, int last, std::vector<Vec2>& buffer) {
    std::fill_n(buffer.begin(), last - first + 1, Vec2(NOTHING));
    const Rays& rays = work.rays;
    const float c = static_cast<float>(v - rays.center.y) + 0.5f;
    const Vec3 rowStart = rays.upStep * c;
    // Each row's rays start at a different depth; adding this offset puts the hits of all rows on
    // one scale, which LitAt undoes within a row by the same tilt.
    const float rowDepth = -rays.tilt * c;
    for (int k = work.bandBlockers[band]; k < work.bandBlockers[band + 1]; ++k) {
        const Blocker& blocker = work.blockers[work.blockersByBand[k]];
        // The band's list holds blockers that reach some row of the band, not necessarily this
        // one.
        if (v < blocker.texels.y || v > blocker.texels.w)
            continue;
        const int from = std::max(first, blocker.texels.x);
        const int to = std::min(last, blocker.texels.z);
        for (int j = from; j <= to; ++j) {
            const Vec3 start = rowStart + rays.acrossStep * (static_cast<float>(j - rays.center.x) + 0.5f);
            Vec2& texel = buffer[j - first];
            if (blocker.kind >= SHAPE) {
                float into = 0;
                float outOf = 0;
                // The ray is moved into the shape's own space. Its direction is not normalised
                // afterwards, so distances along it still match those of the box test.
                const Vec3 o = blocker.inverse * (start - blocker.a);
                const Vec3 d = blocker.inverse * rays.toSun;
                if (Intersect(blocker.kind, blocker.cap, o, d, into, outOf))
                    Keep(texel, rowDepth + into, rowDepth + outOf);
                continue;
            }
            const Vec3 t1 = (blocker.a - start) * rays.inverseToSun;
            const Vec3 t2 = (blocker.b - start) * rays.inverseToSun;
            const Vec3 lo = glm::min(t1, t2);
            const Vec3 hi = glm::max(t1, t2);
            // The ray is inside the box where its three axis intervals overlap. Intervals 2 to 6,
            // 3 to 9 and 1 to 5 give 3 to 5, a hit; with 7 to 8 as the third, near is 7 and far is
            // 6, a miss.
            const float near = std::max({lo.x, lo.y, lo.z});
            const float far = std::min({hi.x, hi.y, hi.z});
            if (near <= far)
                Keep(texel, rowDepth + near, rowDepth + far);
        }
    }
}

void Store(ShadowWork& work, const std::vector<Vec2>& buffer, int rowStart, int column, int count, int skip) {
    const int columns = work.strips.columns;
    // Columns wrap around the texture: with 1024 columns, 8 texels from column 1020 fill 1020 to
    // 1023 and then 0 to 3. `skip` drops texels at the front of the buffer.
    int col = Mod(column, columns);
    for (int n = 0; n < count; ++n) {
        const Vec2 texel = buffer[skip + n];
        work.depth[rowStart + col] = PackDepth(texel.x, texel.y);
        if (++col == columns)
            col = 0;
    }
}

} // namespace

// The values are matched to the fields of Rays by position, so the two orders must stay the same.
Rays RaysOf(const Layout& layout) {
    const Vec3 toSun = layout.toSun;
    return {toSun,
            {SafeInverse(toSun.x), SafeInverse(toSun.y), SafeInverse(toSun.z)},
            layout.acrossStep,
            layout.upStep,
            layout.TraceCenter(),
            layout.tilt};
}

// Half floats lose precision as depth grows: between 1024 and 2048 neighbouring values are 1
// apart. Compare unpacked depths with a tolerance, as LitAt does with its bias.
uint32_t PackDepth(float reaches, float begins) {
    return glm::packHalf2x16({reaches, begins});
}

Vec2 UnpackDepth(uint32_t texel) {
    return glm::unpackHalf2x16(texel);
}

// A counting sort. `bandBlockers` must arrive with one entry more than there are bands. Counts go
// one slot late, so summing them turns them into starts: counts 2, 0, 3 become 0, 2, 2, 5.
void BinBlockers(ShadowWork& work) {
    const int bands = std::max(static_cast<int>(work.bandBlockers.size()) - 1, 0);
    std::ranges::fill(work.bandBlockers, 0);
    if (bands == 0)
        return;
    int from = 0;
    int to = 0;
    for (const Blocker& blocker : work.blockers) {
        if (Bands(work, blocker.texels, from, to)) {
            for (int b = from; b <= std::min(to, bands - 1); ++b)
                ++work.bandBlockers[b + 1];
        }
    }
    for (int k = 1; k <= bands; ++k)
        work.bandBlockers[k] += work.bandBlockers[k - 1];
    work.blockersByBand.resize(work.bandBlockers[bands]);
    // Filling advances a copy of the starts, because TraceBand still needs the originals. This
    // pass must select the same bands as the counting pass, or entries would run into the next
    // band.
    std::vector<int> cursor(work.bandBlockers.begin(), work.bandBlockers.end() - 1);
    for (int i = 0; i < std::ssize(work.blockers); ++i) {
        if (Bands(work, work.blockers[i].texels, from, to)) {
            for (int b = from; b <= std::min(to, bands - 1); ++b)
                work.blockersByBand[cursor[b]++] = i;
        }
    }
}

// Row v is stored in strip f at row r, shifted sideways by the strip. One extra row below the
// strips repeats, for each strip, the row that follows its last one, so it must be refreshed when
// either of those two rows is redrawn.
void TraceBand(ShadowWork& work, int band) {
    const auto spans =
        std::span(work.spans).subspan(work.bandSpans[band], work.bandSpans[band + 1] - work.bandSpans[band]);
    int longest = 1;
    for (const Vec3i& span : spans)
        longest = std::max(longest, span.z - span.y + 1);
    std::vector<Vec2> a(longest);
    std::vector<Vec2> b(longest);
    const Strips& strips = work.strips;
    const int paddingRow = strips.columns * strips.stripRows;
    for (const engine::Vec3i& span : spans) {
        const int v = span.x;
        const int first = span.y;
        const int last = span.z;
        Trace(work, band, v, first, last, a);
        const int f = strips.Strip(v);
        const int r = v - f * strips.stripRows;
        const int count = last - first + 1;
        Store(work, a, strips.columns * r, first - f * strips.shift, count, 0);
        // The strip's last row was redrawn, so the row after it is traced over the same columns,
        // even if that row has no span of its own.
        if (r == strips.stripRows - 1) {
            Trace(work, band, v + 1, first, last, b);
            const std::scoped_lock lock(work.paddingStores);
            Store(work, b, paddingRow, first - f * strips.shift, count, 0);
        }
        // The first row of a strip is also the padding of the strip before, but only where the row
        // above is stored. With a span of 10 to 50 and 20 to 90 stored above, 31 texels are copied
        // after skipping 10.
        if (r == 0) {
            const Vec2i above = work.Stored().Row(v - 1);
            const int p = std::max(above.x, first);
            const int q = std::min(above.y, last);
            if (p <= q) {
                const std::scoped_lock lock(work.paddingStores);
                Store(work, a, paddingRow, p - (f - 1) * strips.shift, q - p + 1, p - first);
            }
        }
    }
}

void ComputeTops(ShadowWork& work, int stripe) {
    const Vec4i stripeRect = work.topsStripes[stripe];
    const int xMin = stripeRect.x;
    const int yMin = stripeRect.y;
    const int xMax = stripeRect.z;
    const int yMax = stripeRect.w;
    // The stripe is emptied first and then only raised, so `blockers` must include whatever stands
    // over it, changed or not.
    for (int row = yMin; row < yMax; ++row)
        std::fill(work.tops.begin() + row * work.sampleWidth + xMin,
                  work.tops.begin() + row * work.sampleWidth + xMax, NOTHING);
    constexpr float perCell = SAMPLES_PER_CELL;
    // Sample i has its centre at (i + 0.5) / 32 - 0.5, and these two pick the centres inside an
    // extent. A box from 2.5 to 3.5 gets ceil(95.5) = 96 to floor(127.5) = 127, which is 32
    // samples.
    const auto firstSample = [&](float at, int low) {
        return std::max(low, engine::SaturatingCast(std::ceil((at + 0.5f) * perCell - 0.5f)));
    };
    const auto lastSample = [&](float at, int high) {
        return std::min(high - 1, engine::SaturatingCast(std::floor((at + 0.5f) * perCell - 0.5f)));
    };
    for (const Blocker& blocker : work.blockers) {
        const bool isBox = blocker.kind == GRID_BOX;
        // In a box, `a` and `b` are the lowest and highest corners; in other kinds, `a` is the
        // centre and `b` the half extents.
        const Vec2 min = isBox ? Vec2(blocker.a) : Vec2(blocker.a) - Vec2(blocker.b);
        const Vec2 max = isBox ? Vec2(blocker.b) : Vec2(blocker.a) + Vec2(blocker.b);
        const float top = isBox ? blocker.b.z : blocker.a.z + blocker.b.z;
        const int col0 = firstSample(min.x + TRACE_ORIGIN.x, xMin);
        const int col1 = lastSample(max.x + TRACE_ORIGIN.x, xMax);
        const int row0 = firstSample(min.y + TRACE_ORIGIN.y, yMin);
        const int row1 = lastSample(max.y + TRACE_ORIGIN.y, yMax);
        const float h = top + TRACE_ORIGIN.z;
        if (!(std::isfinite(h)))
            continue;
        for (int row = row0; row <= row1; ++row) {
            for (int col = col0; col <= col1; ++col) {
                float& sample = work.tops[col + row * work.sampleWidth];
                if (isBox) {
                    sample = std::max(sample, h);
                    continue;
                }
                // A ray is dropped from one unit above the shape's top, so the surface height is
                // the start less the distance: with h = 4 it starts at 5, and an entry at 1.25
                // gives 3.75.
                const Vec3 x((col + 0.5f) / perCell - 0.5f, (row + 0.5f) / perCell - 0.5f, h + 1);
                const Vec3 o = blocker.inverse * (x - (blocker.a + TRACE_ORIGIN));
                const Vec3 d = blocker.inverse * Vec3(0, 0, -1);
                float into = 0;
                float outOf = 0;
                if (Intersect(blocker.kind, blocker.cap, o, d, into, outOf) && std::isfinite(into))
                    sample = std::max(sample, h + 1 - into);
            }
        }
    }
}

bool LitAt(const ShadowWork& work, Vec3 p) {
    const float a = glm::dot(Vec3(work.up), p);
    const int v = engine::SaturatingCast(std::floor(a));
    const int u = engine::SaturatingCast(std::floor(glm::dot(Vec3(work.across), p)));
    const Vec2i row = work.Stored().Row(v);
    if (u < row.x || u > row.y)
        return p.z >= work.bottom;
    // The stored depth belongs to the centre of row v, so the point's depth is corrected by its
    // distance from that centre times the tilt.
    const Vec2 texel = UnpackDepth(work.depth[work.strips.Index(u, v)]);
    const float depth = work.depthAxis.x * p.x + work.depthAxis.y * p.y - work.depthZero -
                        (static_cast<float>(v) + 0.5f - a) * work.rays.tilt;
    // The bias favours light in both tests. With reaches 9, begins 6 and bias 0.1, depth 9.5 is
    // beyond the blocker and lit, 5.95 is lit by the bias, and 5 is shaded.
    if (depth + work.bias >= texel.x)
        return true;
    return depth >= texel.y - work.bias;
}

void ComputeFar(ShadowWork& work, int index) {
    const Vec3i farRow = work.farRows[index];
    const int y = farRow.x;
    const int xMin = farRow.y;
    const int xMax = farRow.z;
    for (int x = xMin; x < xMax; ++x) {
        int samples = 0;
        int lit = 0;
        // A far texel covers 2 by 2 samples, as a cell has 32 samples but 16 far texels per side.
        for (int k = 0; k < 2; ++k) {
            for (int s = 0; s < 2; ++s) {
                const int column = 2 * x + s;
                const int row = 2 * y + k;
                const float h = work.tops[work.sampleWidth * row + column];
                if (!(h > NOTHING))
                    continue;
                ++samples;
                // The point is lifted slightly off the surface so that the surface does not shade
                // itself.
                const Vec3 point((column + 0.5f) / SAMPLES_PER_CELL - 0.5f,
                                 (row + 0.5f) / SAMPLES_PER_CELL - 0.5f, h + 0.01f);
                lit += LitAt(work, point) ? 1 : 0;
            }
        }
        // Samples without a surface do not count, and a texel with none at all is fully lit. Three
        // lit of four give 191, one of two gives 128.
        const float share = samples == 0 ? 1.0f : static_cast<float>(lit) / static_cast<float>(samples);
        work.far[x + y * work.farWidth] = static_cast<uint8_t>(std::lround(share * 255));
    }
}

} // namespace qeld::shadow_cache
