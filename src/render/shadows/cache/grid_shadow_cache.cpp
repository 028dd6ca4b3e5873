/*
 * Keeps a drawn picture of the sun's shadows and redraws it as the farm changes. Update first
 * finishes a drawing that is under way, then copies the frame's cells, and then chooses between a
 * full drawing, an update of what changed and nothing. While a drawing is pending no new frame is
 * read, so its input stays as it was. The drawn values remember what the last drawing was made
 * from, while Bind uses the layout and the shown window to tell shaders how to read the picture.
 * UseGpu supplies what drawing on the GPU needs; without it the CPU does the work.
 */
#include "render/shadows/cache/grid_shadow_cache.h"

#include "engine/base/profiler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace qeld {

using engine::PixelRect;
using engine::Vec2i;
using engine::Vec3;
using engine::Vec4;
using shadow_cache::Layout;
using shadow_cache::NO_GROUND;
using shadow_cache::NO_TEXELS;
using shadow_cache::TexelRect;

namespace {

constexpr float LOWEST = std::numeric_limits<float>::lowest();

// Takes the bits of the float, so even the smallest change counts, and 0 and -0 differ. The order
// of the values matters too. From key 17, a value of 1.0 gives 17 * 31 + 1065353216 = 1065353743;
// overflow wraps around.
uint32_t Mix(uint32_t key, float value) {
    return key * 31u + std::bit_cast<uint32_t>(value);
}

// Sums up what a cell casts in 32 bits, so a change can be found without keeping the old shapes.
// Ground heights are not part of it; they are kept apart in tops and bottoms. Different shapes
// can, rarely, share a key.
uint32_t KeyOf(const ShadowCells::Cell& cell, std::span<const GridShadowShapes::Part> fitted,
               std::span<const int> parts) {
    uint32_t key = 17;
    // The kind goes in first, so that two kinds of caster with the same numbers differ. A cell
    // without a caster adds nothing more here, whatever its caster heights hold.
    key = key * 31u + static_cast<uint32_t>(cell.caster.index());
    if (const auto* solid = std::get_if<ShadowCells::Solid>(&cell.caster)) {
        for (const float value :
             {cell.casterBottom, cell.casterTop, solid->min.x, solid->min.y, solid->max.x, solid->max.y})
            key = Mix(key, value);
    } else if (const auto* mesh = std::get_if<ShadowCells::BoxMesh>(&cell.caster)) {
        // Index and turns share one number, which stays unique while quarterTurns is 0 to 3: index
        // 5 with 3 turns is 23.
        key = key * 31u + static_cast<uint32_t>(mesh->index * 4 + mesh->quarterTurns);
        for (const float value : {cell.casterBottom, cell.casterTop, mesh->position.x, mesh->position.y,
                                  mesh->position.z, mesh->horizontalScale})
            key = Mix(key, value);
    }
    key = key * 31u + (cell.fitted ? 1u : 0u);
    for (const int index : parts) {
        const GridShadowShapes::Part& part = fitted[index];
        key = key * 31u + static_cast<uint32_t>(part.kind);
        key = Mix(key, part.cap);
        // The fourth row is left out, as it is the same for every affine transform.
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 3; ++row)
                key = Mix(key, part.transform[column][row]);
        }
    }
    return key;
}

} // namespace

GridShadowCache::GridShadowCache(shadow_cache::BoxMeshBoxes boxMeshes) {
    grid.boxMeshes = std::make_shared<const shadow_cache::BoxMeshBoxes>(std::move(boxMeshes));
}

// Waits for the workers, which may still be using buffers that are about to go. It does not wait
// for a frame of the GPU.
GridShadowCache::~GridShadowCache() {
    if (pending)
        pending->handle.Wait();
}

// Meant to be called every frame. One call may do no more than copy a slice of a finished drawing,
// but the call that copies the last slice goes on to look at the new frame.
void GridShadowCache::Update(const ShadowCells& frameCells, Vec3 towardSun, int resolution, double now) {
    if (pending) {
        if (!IsDone(*pending))
            return;
        const engine::ProfileSection sample("GridShadowCache.Finish");
        // Spreads the copying over several frames. The division gives the rows that fit into
        // SLICE_BYTES, and at least one row is copied so that a very wide layout still gets done.
        const int sliceRows =
            std::max(1, static_cast<int>(SLICE_BYTES / (layout->Width() * sizeof(uint32_t))));
        if (!CopySlices(sliceRows))
            return;
        Finish();
    }
    const Vec2i frameSize = frameCells.Size();
    if (frameSize.x < 1 || frameSize.y < 1 || frameSize.x > shadow_cache::MAX_SIDE ||
        frameSize.y > shadow_cache::MAX_SIDE) {
        usable = false;
        return;
    }
    // The layouts are built for one sun, so a direction more than about a quarter of a degree away
    // cannot use the cache. A zero direction gives a dot product of 0 and is refused as well.
    usable = glm::dot(engine::NormalizedOrZero(towardSun), TowardSunGrid()) > 0.99999f;
    if (!usable)
        return;

    // Has to be set before ReadGrid, which takes the grid's sides from it.
    size = frameSize;
    where = Where();
    {
        const engine::ProfileSection sample("GridShadowCache.ReadGrid");
        ReadGrid(frameCells);
    }
    // Resolution 4 and above asks for the ultra layout and falls back to the high one if the
    // textures would be too large. Layouts are compared by address further down, so each must
    // remain one and the same object.
    const Layout& wanted =
        resolution > 3 && Layout::Ultra().Fits(largestTextureSide) ? Layout::Ultra() : Layout::High();
    if (!wanted.Fits(largestTextureSide)) {
        usable = false;
        return;
    }
    // Depends on highestTop, so the grid must have been read by now.
    const int top = NewWindowTop();
    if (where != scheduledOn)
        shown = false;
    // In these cases the old picture cannot be built upon, so everything is drawn without waiting
    // for the interval. redrawNext is cleared as it is read, which happens once something has been
    // drawn.
    if (!hasDrawn || std::exchange(redrawNext, false) || size != drawnSize || &wanted != layout ||
        where != scheduledOn || std::abs(top - windowTop) > MAX_SCROLL_BLOCKS) {
        const engine::ProfileSection sample("GridShadowCache.DrawAll");
        DrawAll(wanted, top);
        lastUpdateStart = now;
        return;
    }
    // Changes that come sooner are not lost, because the whole grid is read afresh in a later
    // call.
    if (now - lastUpdateStart >= MIN_UPDATE_INTERVAL) {
        const engine::ProfileSection sample("GridShadowCache.UpdateChanged");
        UpdateChanged(top, now);
    }
}

// Copies the frame so that drawing does not depend on the caller's data, and derives heights,
// groups and keys from it. The groups must exist before the keys, which run over them.
void GridShadowCache::ReadGrid(const ShadowCells& frameCells) {
    const std::span<const ShadowCells::Cell> source = frameCells.Cells();
    const int n = size.x * size.y;
    cells.assign(source.begin(), source.end());
    fitted.assign(frameCells.FittedParts().begin(), frameCells.FittedParts().end());
    tops.resize(n);
    bottoms.resize(n);
    keys.resize(n);

    lowestTop = std::numeric_limits<float>::max();
    highestTop = LOWEST;
    for (int i = 0; i < n; ++i) {
        const ShadowCells::Cell& cell = cells[i];
        // A height that is not finite, or lies below NO_GROUND, counts as no ground, so the code
        // below can rely on finite numbers.
        tops[i] = std::isfinite(cell.groundTop) ? std::max(cell.groundTop, NO_GROUND) : NO_GROUND;
        if (tops[i] > NO_GROUND) {
            lowestTop = std::min(lowestTop, tops[i]);
            highestTop = std::max(highestTop, tops[i]);
        }
        if (!std::holds_alternative<std::monostate>(cell.caster) && std::isfinite(cell.casterTop))
            highestTop = std::max(highestTop, cell.casterTop);
    }
    for (const GridShadowShapes::Part& part : fitted) {
        // The highest point of a box that spans -1 to 1 along each local axis, however it is
        // turned: a middle at 1 with axes rising 0.5, 0 and 0.25 reaches 1.75.
        const float top = part.transform[3].z + std::abs(part.transform[0].z) +
                          std::abs(part.transform[1].z) + std::abs(part.transform[2].z);
        if (std::isfinite(top))
            highestTop = std::max(highestTop, top);
    }
    // Without any ground lowestTop still holds its huge starting value. Both heights then become
    // 0, even if a caster had raised highestTop.
    if (lowestTop > highestTop)
        lowestTop = highestTop = 0;

    const auto neighborTop = [&](int x, int y) { return tops[x + y * size.x]; };
    // A cell's block reaches down to its lowest neighbour, so that no gap shows at a step, and at
    // least half a unit below its own top. With a top of 2 and neighbours at 2, 1 and 3, the
    // bottom is 1. Sides on the farm's border have no neighbour and add nothing.
    for (int i = 0; i < n; ++i) {
        if (tops[i] <= NO_GROUND) {
            bottoms[i] = 0;
            continue;
        }
        const int x = i % size.x;
        const int y = i / size.x;
        float bottom = tops[i] - 0.5f;
        if (x > 0)
            bottom = std::min(bottom, neighborTop(x - 1, y));
        if (x + 1 < size.x)
            bottom = std::min(bottom, neighborTop(x + 1, y));
        if (y > 0)
            bottom = std::min(bottom, neighborTop(x, y - 1));
        if (y + 1 < size.y)
            bottom = std::min(bottom, neighborTop(x, y + 1));
        bottoms[i] = bottom;
    }

    // Each fitted part belongs to the cell under its middle.
    partStarts.assign(n + 1, 0);
    std::vector<int> partCells(fitted.size());
    for (size_t p = 0; p < fitted.size(); ++p) {
        const Vec3 at(fitted[p].transform[3]);
        // Rounds to the nearest cell and pulls parts beyond the edge onto it: on a grid 10 wide,
        // 2.6 goes to column 3 and 12.2 to column 9.
        const int x = std::clamp(engine::SaturatingCast(std::nearbyint(at.x)), 0, size.x - 1);
        const int y = std::clamp(engine::SaturatingCast(std::nearbyint(at.y)), 0, size.y - 1);
        partCells[p] = x + y * size.x;
        // Counting one place further on makes the running sum below yield the starts: 2, 0 and 1
        // parts in three cells become 0, 2, 2, 3. Cell c then owns the range from partStarts[c] up
        // to partStarts[c + 1].
        ++partStarts[partCells[p] + 1];
    }
    for (int c = 1; c <= n; ++c)
        partStarts[c] += partStarts[c - 1];
    parts.resize(fitted.size());
    std::vector<int> cursor(partStarts.begin(), partStarts.end() - 1);
    // Parts keep their order within a cell. Their keys depend on it, so an unchanged frame yields
    // unchanged keys.
    for (size_t p = 0; p < fitted.size(); ++p)
        parts[cursor[partCells[p]]++] = static_cast<int>(p);

    GroupEntries(frameCells);
    for (int i = 0; i < n; ++i) {
        keys[i] = KeyOf(cells[i], fitted,
                        std::span(parts).subspan(partStarts[i], partStarts[i + 1] - partStarts[i]));
        // The GPU stamps the meshes themselves, so a new pose within the same box changes the shadow.
        if (!UsesGpu())
            continue;
        for (int k = entryStarts[i]; k < entryStarts[i + 1]; ++k) {
            const ShadowCells::StampEntry& entry = entries[entryOrder[k]];
            keys[i] = keys[i] * 31u + entry.mesh.Index();
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 3; ++row)
                    keys[i] = Mix(keys[i], entry.transform[column][row]);
            }
        }
    }
}

// Groups the stamp entries by cell with the same counting as for the fitted parts, but sorts
// indices and leaves the entries in place. A cell number out of range goes to the first or last
// cell, which keeps the counts within bounds; this needs at least one cell, as Update has checked.
void GridShadowCache::GroupEntries(const ShadowCells& frameCells) {
    const int n = size.x * size.y;
    const std::span<const ShadowCells::StampEntry> source = frameCells.StampEntries();
    entries.assign(source.begin(), source.end());
    entryStarts.assign(n + 1, 0);
    const auto cellOf = [&](const ShadowCells::StampEntry& entry) {
        return std::clamp(entry.cell, 0, n - 1);
    };
    for (const ShadowCells::StampEntry& entry : entries)
        ++entryStarts[cellOf(entry) + 1];
    for (int c = 1; c <= n; ++c)
        entryStarts[c] += entryStarts[c - 1];
    entryOrder.resize(entries.size());
    std::vector<int> cursor(entryStarts.begin(), entryStarts.end() - 1);
    for (int e = 0; e < std::ssize(entries); ++e)
        entryOrder[cursor[cellOf(entries[e])]++] = e;
}

// The pass list is not owned and must stay valid while it is set here. Null is allowed and means
// drawing on the CPU.
void GridShadowCache::UseGpu(engine::OffscreenPasses* passList, shadow_cache::GpuShaders shaders,
                             bool canDrawFloats) {
    passes = passList;
    gpuShaders = std::move(shaders);
    floatTargets = canDrawFloats;
}

// Falls back to the CPU as a whole if anything is lacking, even when both were asked for.
GridShadowCache::DrawOn GridShadowCache::Where() const {
    const bool gpuReady = passes && floatTargets && !gpuShaders.map.empty() && !gpuShaders.stamp.empty() &&
                          !gpuShaders.far.empty();
    return gpuReady ? drawOn : DrawOn::Cpu;
}

// Work on the GPU is done once the frame that holds its passes has run. If the pass list has been
// taken away there is nothing left to wait for, so the workers alone decide.
bool GridShadowCache::IsDone(const Pending& drawing) const {
    return drawing.handle.IsDone() && (!drawing.gpuMark || !passes || passes->HasRun(*drawing.gpuMark));
}

// Keeps the window while the highest top still lies in its upper WINDOW_SLACK, so small changes in
// height do not scroll it. A new window leaves some room above: a highest top of 3.2 or of 4 gives
// 5.
int GridShadowCache::NewWindowTop() const {
    if (hasDrawn && windowTop - WINDOW_SLACK <= highestTop && highestTop <= windowTop)
        return windowTop;
    return engine::SaturatingCast(std::ceil(static_cast<double>(highestTop))) + 1;
}

shadow_cache::BlockerSource GridShadowCache::Source() const {
    return grid.Source(size, layout->across, layout->up);
}

// With add, the blockers are collected anew for drawing; without it they are thrown away and just
// the covered texels are kept. If texels are wanted, the span is indexed by cell number and so
// needs room for the whole grid, not just for the listed cells.
void GridShadowCache::BuildBlockers(std::span<const int> cellList, bool add, std::span<TexelRect> texels) {
    const engine::ProfileSection sample("GridShadowCache.BuildBlockers");
    if (add)
        work->blockers.clear();
    std::vector<shadow_cache::Blocker> unused;
    shadow_cache::BuildCellBlockers(Source(), cellList, add, add ? work->blockers : unused, texels);
    if (texels.empty() || !UsesGpu())
        return;
    // The GPU stamps each mesh over the whole slot around it.
    using shadow_cache::StampAtlas;
    for (const int c : cellList) {
        for (int k = entryStarts[c]; k < entryStarts[c + 1]; ++k) {
            const Vec3 t(entries[entryOrder[k]].transform[3]);
            const Vec3 at(-t.x, t.y, t.z);
            // A mesh at no finite place is skipped here as it is in GpuMap::Draw, so it cannot
            // spoil the cell's area.
            if (std::isfinite(at.x + at.y + at.z)) {
                texels[c] = shadow_cache::Union(texels[c], shadow_cache::Texels(at + StampAtlas::SLOT_MIN,
                                                                                at + StampAtlas::SLOT_MAX,
                                                                                layout->across, layout->up));
            }
        }
    }
}

// Draws the whole picture for a layout and a window. Textures and tiles must fit the layout before
// anything is recorded, and Schedule comes last because it starts from all that is set up here.
void GridShadowCache::DrawAll(const Layout& wanted, int top) {
    // The empty tile list marks the very first drawing. Whatever was sized for the old layout is
    // dropped, including gpuMap, which holds a reference to that layout.
    if (&wanted != layout || dirtyTiles.empty()) {
        layout = &wanted;
        work->storedRows = layout->storedRows;
        const int across = (layout->Width() + TILE_SIDE - 1) / TILE_SIDE;
        const int rows = (layout->Height() + TILE_SIDE - 1) / TILE_SIDE;
        dirtyTiles.assign(static_cast<size_t>(across) * rows, false);
        depthTexture.reset();
        backDepthTexture.reset();
        gpuMap.reset();
        shown = false;
    }
    EnsureTextures();
    if (UsesGpu() && !gpuMap) {
        gpuMap = std::make_unique<shadow_cache::GpuMap>(*layout, gpuShaders, *passes);
        shown = false;
    }

    // From here on these values describe the new drawing, although the picture on show may still
    // be the older one until it is finished.
    windowTop = top;
    drawnSize = size;
    hasDrawn = true;
    drawnTops = tops;
    drawnBottoms = bottoms;
    drawnKeys = keys;
    const int n = size.x * size.y;
    drawnShapeTexels.assign(n, NO_TEXELS);
    blockerCells.resize(n);
    for (int i = 0; i < n; ++i)
        blockerCells[i] = i;
    // The GPU's drawing is recorded now, from the blockers; the CPU's jobs build their own.
    blockersPending = !UsesGpu();
    if (!blockersPending)
        BuildBlockers(blockerCells, true, drawnShapeTexels);

    // One span for each stored row that holds texels. Row k lies at v = center.y - storedRowsBelow
    // + k, so with 100 rows below, row 100 is the one through the centre. A row whose first texel
    // lies after its last is empty.
    spanList.clear();
    const Vec2i center = layout->Center(windowTop);
    for (int k = 0; k < std::ssize(layout->storedRows); ++k) {
        const Vec2i row = layout->storedRows[k];
        if (row.x <= row.y)
            spanList.emplace_back(center.y - layout->storedRowsBelow + k, center.x + row.x, center.x + row.y);
    }
    EnsureFarTiles();
    std::fill(farTiles.begin(), farTiles.end(), true);
    std::fill(topsTiles.begin(), topsTiles.end(), true);
    Schedule(true, true);
}

// Makes what the CPU's drawing writes to, or frees it when the CPU is not used. New textures hold
// no picture yet, so shown is cleared along with them. The layout must be set.
void GridShadowCache::EnsureTextures() {
    using engine::TextureDesc;
    using engine::TextureFilter;
    using engine::TextureFormat;
    if (!UsesCpu()) {
        // Only the GPU's targets are drawn and shown.
        depthTexture.reset();
        backDepthTexture.reset();
        farTexture.reset();
        work->depth = {};
        work->far = {};
        work->tops = {};
        return;
    }
    if (!depthTexture) {
        // Each is written whole by a full drawing before it is shown.
        const TextureDesc desc{.size = {layout->Width(), layout->Height()},
                               .format = TextureFormat::Rg16F,
                               .filter = TextureFilter::Point,
                               .writtenBeforeUse = true};
        depthTexture = std::make_shared<engine::Texture>(desc);
        backDepthTexture = std::make_shared<engine::Texture>(desc);
        work->depth.assign(static_cast<size_t>(layout->Width()) * layout->Height(),
                           shadow_cache::PackDepth(shadow_cache::NOTHING, shadow_cache::NOTHING));
        shown = false;
    }
    // The far shadow and the tops follow the farm's size and the depth textures the layout, so
    // either pair can be replaced without the other.
    const Vec2i farSize = size * shadow_cache::FAR_TEXELS_PER_CELL;
    if (!farTexture || farTexture->Size() != farSize) {
        farTexture = std::make_shared<engine::Texture>(TextureDesc{
            .size = farSize, .format = TextureFormat::R8, .filter = TextureFilter::Linear, .mipmaps = true});
        work->far.assign(static_cast<size_t>(farSize.x) * farSize.y, 255);
        const Vec2i samples = size * shadow_cache::SAMPLES_PER_CELL;
        work->tops.assign(static_cast<size_t>(samples.x) * samples.y, shadow_cache::NOTHING);
        shown = false;
    }
}

// A tile covers 2 by 2 cells, rounded up at the edges: a farm of 5 by 4 has 3 * 2 = 6 tiles. All
// marks are cleared, so callers set theirs afterwards.
void GridShadowCache::EnsureFarTiles() {
    const size_t count = static_cast<size_t>((size.x + 1) / 2) * ((size.y + 1) / 2);
    farTiles.assign(count, false);
    topsTiles.assign(count, false);
    nearTops.assign(static_cast<size_t>(size.x) * size.y, false);
}

// Blocks until the workers are done and then copies everything in one go instead of in slices. If
// the GPU has not run its passes yet, the drawing stays pending and a later Update finishes it.
void GridShadowCache::Complete() {
    if (!pending)
        return;
    pending->handle.Wait();
    // A drawing on the GPU waits for the frame that runs it.
    if (IsDone(*pending) && CopySlices(std::numeric_limits<int>::max()))
        Finish();
}

// Needs a layout, so a first drawing must have been started. It uses drawnOn and shownWindowTop
// rather than the values of the latest request, because the picture on show can be older than
// those.
void GridShadowCache::Bind(engine::PropertyBlock& block) const {
    const Layout& l = *layout;
    const bool gpu = drawnOn != DrawOn::Cpu && gpuMap;
    block.Set("_GridShadowCacheDepth", gpu ? gpuMap->Map() : engine::TexturePtr(depthTexture));
    block.Set("_GridShadowCacheFar", gpu ? gpuMap->Far() : engine::TexturePtr(farTexture));
    block.Set("_GridShadowCacheFrame", Vec4(1, l.texelsPerUnit, shadow_cache::FAR_TEXELS_PER_CELL, 0));
    block.Set("_GridShadowCacheAcross", Vec4(Vec3(l.across), 0));
    block.Set("_GridShadowCacheUp", Vec4(Vec3(l.up), l.tilt));
    block.Set("_GridShadowCacheDepthAxis",
              Vec4(l.depthAxis.x, l.depthAxis.y, l.depthZero,
                   static_cast<float>(shownWindowTop - shadow_cache::WINDOW_BLOCKS)));
    block.Set("_GridShadowCacheStrips",
              Vec4(l.strips.columns, l.strips.stripRows, l.strips.shift, l.Height()));
    const glm::dvec2 center(l.Center(shownWindowTop));
    static constexpr std::array<engine::PropertyId, 3> EDGES{"_GridShadowCacheEdge0", "_GridShadowCacheEdge1",
                                                             "_GridShadowCacheEdge2"};
    // Each entry describes two parallel sides of the hexagon: a normal, the centre's distance
    // along it and half the width. With a centre at 500 and a half of 200, the inside runs from
    // 300 to 700. The product is taken in double and then narrowed, so less is lost to rounding.
    for (int i = 0; i < 3; ++i) {
        const glm::dvec2 normal = l.normals[i];
        block.Set(EDGES[i],
                  Vec4(static_cast<float>(normal.x), static_cast<float>(normal.y),
                       static_cast<float>(glm::dot(normal, center)), static_cast<float>(l.hexagonHalves[i])));
    }
}

// Clears the 1 that Bind puts first in this value. The other properties stay in the block, so
// shaders have to look at this one before using them.
void GridShadowCache::Unbind(engine::PropertyBlock& block) {
    block.Set("_GridShadowCacheFrame", Vec4(0));
}

// Counts the large buffers, textures and blockers; the small lists kept per cell are left out.
// Packed depth and tops take 4 bytes each, the far shadow 1.
size_t GridShadowCache::MemoryBytes() const {
    size_t bytes = work->depth.size() * 4 + work->far.size() + work->tops.size() * 4;
    for (const auto* texture : {depthTexture.get(), backDepthTexture.get(), farTexture.get()}) {
        if (texture)
            bytes += texture->Texels().size();
    }
    if (gpuMap)
        bytes += gpuMap->MemoryBytes();
    return bytes + work->blockers.capacity() * sizeof(shadow_cache::Blocker);
}

} // namespace qeld
