/*
 * Carries one drawing from the chosen spans and tiles to the textures. Schedule fills the shared
 * ShadowWork on the calling thread, starts the worker jobs, the GPU passes or both, and leaves a
 * Pending behind. A full CPU drawing then goes through CopySlices into the hidden depth texture
 * over several calls, and Finish waits for the jobs, swaps or uploads, and publishes the result.
 * The jobs and this class share `work`, so its inputs must stay untouched from Schedule until the
 * jobs have ended.
 */
#include "engine/base/profiler.h"
#include "render/shadows/cache/grid_shadow_cache.h"

#include <atomic>
#include <chrono>
#include <cstring>

namespace qeld {

using engine::PixelRect;
using engine::Vec2i;
using engine::Vec3i;
using shadow_cache::ShadowWork;

namespace {

// Adds the job's time on its worker to `total`.
template <class Body>
auto Timed(std::shared_ptr<std::atomic<int64_t>> total, Body body) {
    // The generic argument list lets one wrapper serve both single jobs and the lanes of a
    // parallel one. Lanes add to the total at the same time, hence the atomic, and their sum can
    // exceed the time that passed.
    return [total = std::move(total), body = std::move(body)](auto... index) {
        const auto start = std::chrono::steady_clock::now();
        body(index...);
        total->fetch_add((std::chrono::steady_clock::now() - start).count());
    };
}

// Calls `run(first, end)` for each run of set flags among the `count` from `start`.
template <class Run>
void ForEachRun(const std::vector<bool>& flags, int start, int count, Run run) {
    // `first` and `end` count from `start`, and `end` is exclusive: flags 0 1 1 0 1 give (1, 3)
    // and (4, 5).
    for (int first = 0; first < count;) {
        if (!flags[start + first]) {
            ++first;
            continue;
        }
        int end = first;
        while (end < count && flags[start + end])
            ++end;
        run(first, end);
        first = end;
    }
}

// `from` must have the same row width as the texture, since one index serves both. Returns the
// bytes copied: 32 x 32 texels of four bytes are 4096.
template <class Texel>
size_t CopyRect(std::span<const Texel> from, engine::Texture& to, const PixelRect& rect) {
    const std::span<Texel> texels = to.Texels<Texel>();
    const int width = to.Size().x;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const size_t first = static_cast<size_t>(y) * width + rect.x;
        std::memcpy(&texels[first], &from[first], rect.width * sizeof(Texel));
    }
    to.MarkChanged(rect);
    return static_cast<size_t>(rect.width) * rect.height * sizeof(Texel);
}

template <class Texel>
size_t CopyAll(std::span<const Texel> from, engine::Texture& to) {
    return CopyRect(from, to, {0, 0, to.Size().x, to.Size().y});
}

} // namespace

// Replaces `pending` and rewrites the work, so no earlier drawing may still be in flight. The
// fields have to be complete before ScheduleJobs, as a job can start at once.
void GridShadowCache::Schedule(bool full, bool farFull) {
    const engine::ProfileSection sample("GridShadowCache.Schedule");
    BuildTileRuns();
    ShadowWork& w = *work;
    const shadow_cache::Layout& l = *layout;
    w.center = l.Center(windowTop);
    w.below = l.storedRowsBelow;
    w.strips = l.strips;
    w.rays = shadow_cache::RaysOf(l);
    w.across = l.across;
    w.up = l.up;
    w.depthAxis = l.depthAxis;
    w.depthZero = l.depthZero;
    w.bias = 1.5f / l.texelsPerUnit;
    w.bottom = static_cast<float>(windowTop - shadow_cache::WINDOW_BLOCKS);
    w.sampleWidth = size.x * shadow_cache::SAMPLES_PER_CELL;
    w.farWidth = size.x * shadow_cache::FAR_TEXELS_PER_CELL;

    w.spans.clear();
    w.bandSpans.clear();
    // Takes the ends of the list as the row range, which needs `spanList` sorted by row. Without
    // spans the last row is -1, below the first.
    w.firstRow = spanList.empty() ? 0 : spanList.front().x;
    w.lastRow = spanList.empty() ? -1 : spanList.back().x;
    int texels = 0;
    for (const Vec3i& span : spanList) {
        const int band = (span.x - w.firstRow) / shadow_cache::BAND_ROWS;
        // bandSpans holds each band's first span index, and the loop also gives empty bands an
        // entry. Three spans in bands 0, 0 and 2 give 0, 2, 2; the closing entry after the loop
        // makes it 0, 2, 2, 3, so band 1 runs from 2 to 2.
        while (std::ssize(w.bandSpans) <= band)
            w.bandSpans.push_back(static_cast<int>(w.spans.size()));
        w.spans.push_back(span);
        texels += span.z - span.y + 1;
    }
    const int bandCount = static_cast<int>(w.bandSpans.size());
    w.bandSpans.push_back(static_cast<int>(w.spans.size()));
    w.bandBlockers.assign(bandCount + 1, 0);
    // A full drawing goes up whole.
    if (!full && UsesCpu())
        MarkTiles();
    std::optional<uint64_t> gpuMark;
    size_t gpuBytes = 0;
    // The mark is taken after the passes are recorded, so that reaching it means they have run.
    if (UsesGpu()) {
        DrawOnGpu(full);
        gpuMark = passes->Mark();
        gpuBytes = gpuMap->Records().size_bytes();
    }
    scheduledOn = where;
    auto nanoseconds = std::make_shared<std::atomic<int64_t>>(0);
    // Clears the request as it is read, so that the next drawing does not build the blockers
    // again.
    const bool buildBlockers = std::exchange(blockersPending, false);
    // Braced initialisers run in order: ScheduleJobs still sees the counter that workerNanoseconds
    // takes over further down. The far runs are copied because the next BuildTileRuns clears the
    // member.
    pending = Pending{.handle = UsesCpu() ? ScheduleJobs(bandCount, buildBlockers, nanoseconds)
                                          : engine::JobHandle(),
                      .on = where,
                      .gpuMark = gpuMark,
                      .gpuBytes = gpuBytes,
                      .full = full,
                      .farFull = farFull,
                      .farRuns = farRuns,
                      .windowTop = windowTop,
                      .texels = texels,
                      .workerNanoseconds = std::move(nanoseconds),
                      .blockersOnWorkers = buildBlockers};
}

// Every cell's blockers, from a copy of this frame's grid.
engine::JobHandle
GridShadowCache::ScheduleBlockers(const std::shared_ptr<std::atomic<int64_t>>& nanoseconds) {
    // The source only holds spans into the copied vectors, so the job captures `copy` as well to
    // keep them alive. Building from a copy leaves the next frame free to overwrite `grid`.
    auto copy = std::make_shared<const shadow_cache::BlockerGrid>(grid);
    const shadow_cache::BlockerSource source = copy->Source(size, layout->across, layout->up);
    return engine::Schedule(Timed(nanoseconds, [shared = work, copy, source, cellList = blockerCells] {
        shared->blockers.clear();
        // BuildCellBlockers writes at the cell's index, so a size of cellList.size() requires the
        // list to hold each cell of the grid, numbered from 0. The blockers are cleared first
        // because it appends.
        shared->shapeTexels.assign(cellList.size(), shadow_cache::NO_TEXELS);
        shadow_cache::BuildCellBlockers(source, cellList, true, shared->blockers, shared->shapeTexels);
    }));
}

engine::JobHandle GridShadowCache::ScheduleJobs(int bandCount, bool buildBlockers,
                                                const std::shared_ptr<std::atomic<int64_t>>& nanoseconds) {
    const std::shared_ptr<ShadowWork> shared = work;
    // Each job keeps to a few workers, and leaves the rest to the frame, the farm and the renderer.
    const auto inLanes = [&](int count, auto body, std::initializer_list<engine::JobHandle> after) {
        return engine::ScheduleParallelFor(std::min(count, WORKER_LANES), 1,
                                           Timed(nanoseconds,
                                                 [shared, count, body](int lane) {
                                                     for (int i = lane; i < count; i += WORKER_LANES)
                                                         body(*shared, i);
                                                 }),
                                           after);
    };
    // Binning waits for the blockers and tracing for the bins. The tops need only the blockers, so
    // they can run beside both. The far rows wait for the trace and the tops, which makes the
    // returned handle stand for the whole chain.
    const engine::JobHandle blockers = buildBlockers ? ScheduleBlockers(nanoseconds) : engine::JobHandle();
    const engine::JobHandle bin =
        engine::Schedule(Timed(nanoseconds, [shared] { shadow_cache::BinBlockers(*shared); }), {blockers});
    const engine::JobHandle trace = inLanes(bandCount, shadow_cache::TraceBand, {bin});
    const engine::JobHandle heights =
        inLanes(static_cast<int>(work->topsStripes.size()), shadow_cache::ComputeTops, {blockers});
    return inLanes(static_cast<int>(work->farRows.size()), shadow_cache::ComputeFar, {trace, heights});
}

void GridShadowCache::DrawOnGpu(bool full) {
    const engine::ProfileSection sample("GridShadowCache.DrawOnGpu");
    // Reads work->blockers at once on this thread, so a drawing that involves the GPU needs them
    // built before Schedule and cannot leave them to ScheduleBlockers.
    gpuMap->Draw({.full = full,
                  .size = size,
                  .windowTop = windowTop,
                  .spans = spanList,
                  .blockers = work->blockers,
                  .cells = blockerCells,
                  .entries = entries,
                  .entryOrder = entryOrder,
                  .entryStarts = entryStarts,
                  .topsStripes = work->topsStripes,
                  .farRuns = farRuns},
                 *passes);
}

// Turns the flags of 2 x 2 cell tiles into texel rectangles, merging neighbours along a row.
// topsTiles is read with the row count of farTiles, so both need the same size.
void GridShadowCache::BuildTileRuns() {
    ShadowWork& w = *work;
    w.farRows.clear();
    w.topsStripes.clear();
    farRuns.clear();
    // Rounded up, so that an odd last cell gets a tile: 5 cells make 3 tiles. A grid without width
    // would divide by zero in the next line.
    const int across = (size.x + 1) / 2;
    const int rows = across == 0 ? 0 : static_cast<int>(farTiles.size()) / across;
    constexpr int FAR = shadow_cache::FAR_TEXELS_PER_CELL;
    constexpr int SAMPLES = shadow_cache::SAMPLES_PER_CELL;
    for (int b = 0; b < rows; ++b) {
        // Tiles at the far edges are cut to the grid: with 5 rows of cells, tile row 2 covers only
        // cell row 4. The columns are cut the same way by the min on 2 * j1.
        const int c1 = std::min(2 * b + 2, size.y);
        const auto runs = [&](const std::vector<bool>& tiles, auto add) {
            ForEachRun(tiles, b * across, across, [&](int j0, int j1) { add(j0, std::min(2 * j1, size.x)); });
        };
        // Each run is kept twice: as one rectangle for Finish to upload, and as single rows (y,
        // first x, end x) that the far job shares out among its lanes.
        runs(farTiles, [&](int j0, int endCell) {
            const int x0 = 2 * FAR * j0;
            const int y0 = 2 * FAR * b;
            const int height = (c1 - 2 * b) * FAR;
            farRuns.push_back({x0, y0, endCell * FAR - x0, height});
            for (int y = y0; y < y0 + height; ++y)
                w.farRows.emplace_back(y, x0, endCell * FAR);
        });
        // Stripes store exclusive end coordinates, where farRuns store a width and height.
        runs(topsTiles, [&](int j0, int endCell) {
            w.topsStripes.emplace_back(2 * SAMPLES * j0, 2 * SAMPLES * b, endCell * SAMPLES, c1 * SAMPLES);
        });
    }
}

// Finds the texture tiles that the spans land in. Rows are folded into strips, each moved sideways
// by its own shift. The texture row after the last strip row belongs to both sides of a seam, so a
// change in the last row of one strip or the first of the next marks it too.
void GridShadowCache::MarkTiles() {
    const shadow_cache::Strips& strips = layout->strips;
    const shadow_cache::StoredRows stored = work->Stored();
    for (const engine::Vec3i& span : work->spans) {
        const int v = span.x;
        const int first = span.y;
        const int last = span.z;
        const int strip = strips.Strip(v);
        const int row = v - strip * strips.stripRows;
        const int shift = strip * strips.shift;
        MarkRow(row, first - shift, last - shift);
        if (row == strips.stripRows - 1)
            MarkRow(strips.stripRows, first - shift, last - shift);
        if (row == 0) {
            // Seen from the first row of a strip, the seam row uses the columns of the strip
            // before, cut to what row v - 1 stores. With 100 rows a strip and a shift of 30, v 200
            // in strip 2 marks row 0 shifted by 60 and row 100 shifted by 30.
            const Vec2i above = stored.Row(v - 1);
            const int a = std::max(first, above.x);
            const int b = std::min(last, above.y);
            if (a <= b)
                MarkRow(strips.stripRows, a - (strip - 1) * strips.shift, b - (strip - 1) * strips.shift);
        }
    }
}

// Marks an inclusive range of columns that may wrap round the texture's edge. The tile index must
// match the one in UploadTiles, so both have to count the same number of tiles across.
void GridShadowCache::MarkRow(int row, int first, int last) {
    const int columns = layout->strips.columns;
    const int across = (columns + TILE_SIDE - 1) / TILE_SIDE;
    const int start = across * (row / TILE_SIDE);
    const auto mark = [&](int from, int to) {
        for (int tile = from / TILE_SIDE; tile <= to / TILE_SIDE; ++tile)
            dirtyTiles[start + tile] = true;
    };
    // Handling full rows here leaves at most one wrap below, whose second part ends before the
    // first begins.
    if (last - first + 1 >= columns) {
        mark(0, columns - 1);
        return;
    }
    // With 100 columns, 90 to 110 becomes 90 to 99 and 0 to 10.
    const int c = shadow_cache::Mod(first, columns);
    const int end = last + c - first;
    mark(c, std::min(end, columns - 1));
    if (end >= columns)
        mark(0, end - columns);
}

// Copies up to `rows` more rows of a full drawing on the CPU into the texture that is not shown, and has
// the GPU take them before the frame's cameras. True once all of them are there.
bool GridShadowCache::CopySlices(int rows) {
    // Needs a drawing in flight whose jobs have ended: it reads work->depth without waiting for
    // them.
    Pending& drawing = *pending;
    if (!drawing.full || drawing.on == DrawOn::Gpu)
        return true;
    const int height = layout->Height();
    if (drawing.copiedRows < height) {
        // With 4096 rows and 1000 a call, the fifth call copies the last 96 and still returns
        // false; a later one can return true.
        const int count = std::min(rows, height - drawing.copiedRows);
        drawing.copiedBytes += CopyRect<uint32_t>(work->depth, *backDepthTexture,
                                                  {0, drawing.copiedRows, layout->Width(), count});
        drawing.copiedRows += count;
        if (passes) {
            passes->Send(backDepthTexture);
            drawing.sentMark = passes->Mark();
        }
        // The frame that copies the last rows sends them, and the next one shows them.
        if (drawing.copiedRows < height || rows < height)
            return false;
    }
    // The largest int asks for everything now and skips the wait. Otherwise the texture counts as
    // ready once the pass list has run through the last send, or at once if there was no pass list
    // to send it.
    return rows == std::numeric_limits<int>::max() || !drawing.sentMark || passes->HasRun(*drawing.sentMark);
}

// Takes the drawing out of `pending` first, then blocks until its jobs end; results in `work` may
// be read only after that wait.
void GridShadowCache::Finish() {
    Pending done = std::move(*pending);
    pending.reset();
    done.handle.Wait();
    size_t bytes = done.gpuBytes;
    if (done.on == DrawOn::Gpu) {
        std::fill(dirtyTiles.begin(), dirtyTiles.end(), false);
    } else if (done.full) {
        // Full drawings are only swapped in here, so CopySlices must have copied all the rows
        // before. The texture shown until now becomes the target of the next full drawing.
        if (done.blockersOnWorkers)
            drawnShapeTexels = work->shapeTexels;
        std::swap(depthTexture, backDepthTexture);
        bytes += done.copiedBytes;
        std::fill(dirtyTiles.begin(), dirtyTiles.end(), false);
    } else {
        bytes += UploadTiles();
    }
    // The far map is not sliced: it is copied into the shown texture in this one call, whole or by
    // the runs saved at scheduling.
    if (done.on != DrawOn::Gpu)
        bytes += done.farFull ? CopyAll<uint8_t>(work->far, *farTexture) : UploadFar(done.farRuns);
    // Targets that the GPU turned out not to take hold nothing to show: the next update draws on the CPU.
    shown = done.on == DrawOn::Cpu || floatTargets;
    drawnOn = done.on;
    shownWindowTop = done.windowTop;
    lastDrawn = {done.full, done.texels, bytes, static_cast<double>(done.workerNanoseconds->load()) * 1e-9};
}

// Joins dirty tiles along each tile row into one rectangle and clips it to the texture: at a width
// of 100, the fourth tile starts at 96 and is 4 texels wide.
size_t GridShadowCache::UploadTiles() {
    std::vector<PixelRect> rects;
    const int across = (layout->Width() + TILE_SIDE - 1) / TILE_SIDE;
    const int rows = static_cast<int>(dirtyTiles.size()) / across;
    for (int row = 0; row < rows; ++row) {
        ForEachRun(dirtyTiles, row * across, across, [&](int i0, int i1) {
            rects.push_back({TILE_SIDE * i0, TILE_SIDE * row,
                             std::min(TILE_SIDE * i1, layout->Width()) - TILE_SIDE * i0,
                             std::min(layout->Height() - TILE_SIDE * row, TILE_SIDE)});
        });
    }
    std::fill(dirtyTiles.begin(), dirtyTiles.end(), false);
    // Past the texture's own limit its changed rectangles merge, but only the tiles are copied.
    size_t bytes = 0;
    for (const PixelRect& rect : rects)
        bytes += CopyRect<uint32_t>(work->depth, *depthTexture, rect);
    return bytes;
}

size_t GridShadowCache::UploadFar(std::span<const PixelRect> runs) {
    size_t bytes = 0;
    for (const PixelRect& run : runs)
        bytes += CopyRect<uint8_t>(work->far, *farTexture, run);
    return bytes;
}

} // namespace qeld
