#pragma once

#include "render/shadows/cache/shadow_blockers.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace qeld::shadow_cache {

constexpr int BAND_ROWS = 8;
constexpr int SAMPLES_PER_CELL = 32;
constexpr int FAR_TEXELS_PER_CELL = 16;

// The rays of one layout, relative to TRACE_ORIGIN.
struct Rays {
    Vec3 toSun{0};
    Vec3 inverseToSun{0};
    Vec3 acrossStep{0};
    Vec3 upStep{0};
    Vec2i center{0};
    float tilt = 0;
};

Rays RaysOf(const class Layout& layout);

// Everything the worker jobs of one drawing read and write. The main thread leaves it alone from the moment
// the jobs are scheduled until they are all done.
struct ShadowWork {
    std::vector<Blocker> blockers;
    // Band b's blockers are blockersByBand[bandBlockers[b] ... bandBlockers[b + 1] - 1].
    std::vector<int> bandBlockers;
    std::vector<int> blockersByBand;
    // (v, first u, last u), sorted by row and merged.
    std::vector<Vec3i> spans;
    // Band b's spans start at bandSpans[b]; the last entry is the span count.
    std::vector<int> bandSpans;
    int firstRow = 0;
    int lastRow = -1;

    std::vector<Vec2i> storedRows;
    Vec2i center{0};
    int below = 0;
    Strips strips;
    Rays rays;
    Vec3i across{0};
    Vec3i up{0};
    Vec3 depthAxis{0};
    float depthZero = 0;
    float bias = 0;
    // Outside the stored window, points at least this high are lit.
    float bottom = 0;

    // The depth texture's texels: `reaches` in the low half, `begins` in the high half.
    std::vector<uint32_t> depth;
    // The height of what stands over each sample, SAMPLES_PER_CELL per cell side.
    std::vector<float> tops;
    int sampleWidth = 0;
    // (x0, y0, x1, y1) of samples, ends exclusive.
    std::vector<Vec4i> topsStripes;
    // The far texture's texels: 255 lit, 0 shadowed.
    std::vector<uint8_t> far;
    int farWidth = 0;
    // (y, first x, end x) of far texels.
    std::vector<Vec3i> farRows;

    // Of a full drawing on the CPU alone, whose first job builds the blockers: the texels that each cell's
    // shapes cover.
    std::vector<TexelRect> shapeTexels;

    // The padding rows can be reached from two bands at once.
    std::mutex paddingStores;

    StoredRows Stored() const { return {storedRows, center, below}; }
    int BandCount() const { return static_cast<int>(bandSpans.size()) - 1; }
};

uint32_t PackDepth(float reaches, float begins);
engine::Vec2 UnpackDepth(uint32_t texel);

// Sorts the blockers into the bands of 8 texel rows that they can reach.
void BinBlockers(ShadowWork& work);
// Traces every texel of the band's spans towards the sun, and keeps the first blocker it meets.
void TraceBand(ShadowWork& work, int band);
// The heights of one stripe of samples.
void ComputeTops(ShadowWork& work, int stripe);
// The share of lit samples of each far texel of one row.
void ComputeFar(ShadowWork& work, int row);
// Whether sunlight reaches a point of grid space, by the depth texture.
bool LitAt(const ShadowWork& work, Vec3 point);

} // namespace qeld::shadow_cache
