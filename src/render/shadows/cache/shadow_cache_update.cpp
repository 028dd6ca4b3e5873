/*
 * Redraws the parts of a cached sun shadow map that changed cells or a moved window can affect.
 * The present state of each cell is compared with the state last drawn, and differences become
 * dirty texel rectangles, each paired with the height up to which it can shade ground. The
 * rectangles turn into row spans to trace, and are projected back onto the ground to mark far
 * tiles. Row bounds and near-top flags are rebuilt before blockers are chosen, because the choice
 * reads both. The result goes to Schedule, unless the spans cover so much that DrawAll takes over.
 */
#include "render/shadows/cache/grid_shadow_cache.h"

#include <cmath>
#include <limits>

namespace qeld {

using engine::PixelRect;
using engine::Vec2i;
using engine::Vec3;
using shadow_cache::FloorDiv;
using shadow_cache::NO_GROUND;
using shadow_cache::NO_TEXELS;
using shadow_cache::TexelRect;

namespace {

// The reach given to the dirty texels of shapes, for which no height is at hand here. GroundUnder
// cuts it down to highestTop.
constexpr float REACHES_EVERYWHERE = std::numeric_limits<float>::max();

// The cells of `rect`, grown by `by` and clipped to the grid.
PixelRect Grow(PixelRect rect, int by, Vec2i size) {
    // Clamping the two ends instead of the width keeps border cells right: cell 0 grown by 1 runs
    // from -1 to 2 and is cut to 0 to 2, a width of 2.
    const int x0 = std::clamp(rect.x - by, 0, size.x);
    const int y0 = std::clamp(rect.y - by, 0, size.y);
    const int x1 = std::clamp(rect.x + rect.width + by, 0, size.x);
    const int y1 = std::clamp(rect.y + rect.height + by, 0, size.y);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

void GridShadowCache::UpdateChanged(int top, double now) {
    const int n = size.x * size.y;
    blockerCells.clear();
    for (int i = 0; i < n; ++i) {
        if (keys[i] != drawnKeys[i])
            blockerCells.push_back(i);
    }
    shapeTexelsNow.assign(n, NO_TEXELS);
    if (!blockerCells.empty())
        BuildBlockers(blockerCells, false, shapeTexelsNow);

    dirtyTexels.clear();
    dirtyTops.clear();
    EnsureFarTiles();
    for (int i = 0; i < n; ++i) {
        const bool topChanged = tops[i] != drawnTops[i];
        const bool topOrBottom = topChanged || bottoms[i] != drawnBottoms[i];
        const bool keyChanged = keys[i] != drawnKeys[i];
        if (!topOrBottom && !keyChanged)
            continue;
        if (topOrBottom) {
            const bool hasGround = tops[i] > NO_GROUND;
            const bool hadGround = drawnTops[i] > NO_GROUND;
            if (hasGround != hadGround) {
                // Ground appeared or vanished, so the whole column is dirty, measured in whichever
                // of the two states has ground.
                const float bottom = hasGround ? bottoms[i] : drawnBottoms[i];
                const float columnTop = hasGround ? tops[i] : drawnTops[i];
                AddDirty(ColumnTexels(i, bottom, columnTop), columnTop);
            } else if (hasGround) {
                // Only the slice between the old and the new height changes what the column
                // blocks: a top that moves from 3 to 5 dirties heights 3 to 5, with a reach of 5.
                if (topChanged)
                    AddDirty(ColumnTexels(i, drawnTops[i], tops[i]), std::max(drawnTops[i], tops[i]));
                if (bottoms[i] != drawnBottoms[i])
                    AddDirty(ColumnTexels(i, drawnBottoms[i], bottoms[i]),
                             std::max(drawnBottoms[i], bottoms[i]));
            }
        }
        if (keyChanged) {
            // The old texels are redrawn to remove the former shape and the new ones to add its
            // successor. Once drawnShapeTexels is overwritten it stands for the current shape,
            // which the blocker choice further down relies on.
            if (!shadow_cache::IsEmpty(drawnShapeTexels[i]))
                AddDirty(drawnShapeTexels[i], REACHES_EVERYWHERE);
            if (!shadow_cache::IsEmpty(shapeTexelsNow[i]))
                AddDirty(shapeTexelsNow[i], REACHES_EVERYWHERE);
            drawnShapeTexels[i] = shapeTexelsNow[i];
        }
        if (keyChanged || topChanged) {
            // A tile is 2 by 2 cells, so a change at x = 4 covers cells 3 to 5 and marks tile
            // columns 1 and 2.
            const PixelRect around = Grow({i % size.x, i / size.x, 1, 1}, 1, size);
            MarkFarTiles(topsTiles, around, 1);
            MarkFarTiles(farTiles, around, 1);
        }
    }
    if (dirtyTexels.empty() && top == windowTop)
        return;

    // BuildSpans needs the centres of both windows, so the old top is saved before it is
    // overwritten. The drawn copies can be replaced here because the comparison above is finished.
    const int old = windowTop;
    windowTop = top;
    drawnTops = tops;
    drawnBottoms = bottoms;
    drawnKeys = keys;
    shadow_cache::BuildSpans(dirtyTexels, layout->storedRows, layout->Center(top), layout->Center(old),
                             layout->storedRowsBelow, top != old, spanList, spanScratch);
    double sum = 0;
    // Both ends of a span are inclusive: u from 10 to 19 counts as 10 texels.
    for (const engine::Vec3i& span : spanList)
        sum += span.z - span.y + 1;
    if (static_cast<double>(layout->storedTexels) * FULL_REDRAW_SHARE < sum) {
        DrawAll(*layout, top);
        return;
    }

    // Tiles already marked for changed tops stay marked in both branches.
    if (top != old) {
        std::fill(farTiles.begin(), farTiles.end(), true);
    } else {
        for (size_t j = 0; j < dirtyTexels.size(); ++j)
            MarkFarTiles(farTiles, GroundUnder(dirtyTexels[j], dirtyTops[j]),
                         shadow_cache::FAR_TEXELS_PER_CELL);
    }
    const auto total = std::ranges::count(farTiles, true);
    const auto count = std::ssize(farTiles);
    BuildRowBounds();
    MarkNearTops();

    // The list held the changed cells and is now reused for the cells whose blockers the redraw
    // needs. Unchanged cells count too, since a retraced texel starts empty and must meet its
    // blockers again.
    blockerCells.clear();
    for (int j = 0; j < n; ++j) {
        const TexelRect column = tops[j] > NO_GROUND ? ColumnTexels(j, bottoms[j], tops[j]) : NO_TEXELS;
        if (nearTops[j] || MeetsSpans(shadow_cache::Union(column, drawnShapeTexels[j])))
            blockerCells.push_back(j);
    }
    BuildBlockers(blockerCells, true, {});
    lastUpdateStart = now;
    // With 100 tiles, count / 3 is 33, so the second argument becomes true from 34 marked tiles
    // on.
    Schedule(false, count / 3 < total);
}

// Cells are centred on whole coordinates: in a grid 10 wide, cell 23 has x = 3 and y = 2, and
// spans 2.5 to 3.5 by 1.5 to 2.5. The two heights may come in either order.
TexelRect GridShadowCache::ColumnTexels(int cell, float from, float to) const {
    const float x = static_cast<float>(cell % size.x);
    const float y = static_cast<float>(cell / size.x);
    return shadow_cache::Texels({x - 0.5f, y - 0.5f, std::min(from, to)},
                                {x + 0.5f, y + 0.5f, std::max(from, to)}, layout->across, layout->up);
}

// Entry j of one list belongs to entry j of the other, so both must grow together.
void GridShadowCache::AddDirty(const TexelRect& texels, float reachesUpTo) {
    dirtyTexels.push_back(texels);
    dirtyTops.push_back(reachesUpTo);
}

// `perCell` is the unit of `rect`: with 1 a tile is 2 wide, with 16 far texels per cell it is 32
// wide. An odd grid width rounds up, so 5 cells take 3 tiles.
void GridShadowCache::MarkFarTiles(std::vector<bool>& tiles, const PixelRect& rect, int perCell) const {
    // An empty rectangle at 0 would otherwise mark tile 0, since (0 + 0 - 1) / 2 truncates to 0.
    if (rect.IsEmpty())
        return;
    const int side = 2 * perCell;
    const int across = (size.x + 1) / 2;
    const int rows = static_cast<int>(tiles.size()) / across;
    for (int row = rect.y / side; row <= std::min((rect.y + rect.height - 1) / side, rows - 1); ++row) {
        for (int column = rect.x / side; column <= std::min((rect.x + rect.width - 1) / side, across - 1);
             ++column)
            tiles[column + row * across] = true;
    }
}

// Runs the projection backwards. At a given height, a texel position yields two linear equations
// in x and y, solved here by determinants. Solving for the texel ends at the lowest and the
// highest ground gives eight points, and because the solution is linear, their bounds hold
// everything between.
PixelRect GridShadowCache::GroundUnder(const TexelRect& texels, float reachesUpTo) const {
    const double low = lowestTop;
    const double high = std::min(static_cast<double>(highestTop), static_cast<double>(reachesUpTo) + 1);
    // No ground lies low enough to be shaded: with lowestTop 4 and a reach of 2, high is 3.
    if (high < low)
        return {};
    const glm::dvec3 a(layout->across);
    const glm::dvec3 u(layout->up);
    const double determinant = a.x * u.y - a.y * u.x;
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = minX;
    double maxY = maxX;
    for (const double tu : {double(texels.x), double(texels.z) + 1}) {
        for (const double tv :
             {std::clamp(double(texels.y), -1e7, 1e7), std::clamp(double(texels.w) + 1, -1e7, 1e7)}) {
            for (const double h : {low, high}) {
                const double rv = tv - u.z * h;
                const double x = (tu * u.y - a.y * rv) / determinant;
                const double y = (a.x * rv - tu * u.x) / determinant;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    constexpr double FAR = shadow_cache::FAR_TEXELS_PER_CELL;
    const auto cut = [](double value, int low, int high) {
        return std::clamp(engine::SaturatingCast(value), low, high);
    };
    // Cell 0 starts at -0.5, hence the half cell shift, and each side gets one texel of margin.
    // For x from 2.5 to 3.5 the result is 48 - 1 = 47 to 64 + 1 = 65, the end exclusive.
    const int xMin = std::max(0, cut(std::floor((minX + 0.5) * FAR) - 1, 0, size.x * 16));
    const int xMax = cut(std::ceil((maxX + 0.5) * FAR) + 1, 0, size.x * 16);
    const int yMin = std::max(0, cut(std::floor((minY + 0.5) * FAR) - 1, 0, size.y * 16));
    const int yMax = cut(std::ceil((maxY + 0.5) * FAR) + 1, 0, size.y * 16);
    return {xMin, yMin, std::max(0, xMax - xMin), std::max(0, yMax - yMin)};
}

void GridShadowCache::MarkNearTops() {
    std::fill(nearTops.begin(), nearTops.end(), false);
    const int across = (size.x + 1) / 2;
    for (int t = 0; t < std::ssize(topsTiles); ++t) {
        if (!topsTiles[t])
            continue;
        // The ring of one cell brings in neighbours whose blockers may hang over the tile. Tile
        // column 1 holds cells 2 and 3 and flags cells 1 to 4.
        const PixelRect rect = Grow({2 * (t % across), 2 * (t / across), 2, 2}, 1, size);
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                nearTops[x + y * size.x] = true;
        }
    }
}

void GridShadowCache::BuildRowBounds() {
    chunkRanges.clear();
    const auto add = [&](int chunk, Vec2i range) {
        std::vector<Vec2i>& ranges = chunkRanges[chunk];
        for (Vec2i& r : ranges) {
            // Touching ranges merge as well: 3 to 7 and 8 to 12 become 3 to 12. A grown range may
            // come to overlap a later one, which costs MeetsSpans a test but does not change its
            // answer.
            if (r.x <= range.y + 1 && r.y >= range.x - 1) {
                r = {std::min(r.x, range.x), std::max(r.y, range.y)};
                return;
            }
        }
        ranges.push_back(range);
    };
    for (const engine::Vec3i& span : spanList) {
        const int v = span.x;
        const int first = span.y;
        const int last = span.z;
        const int c0 = FloorDiv(v, ROW_CHUNK);
        // Row v + 1 counts too, because TraceBand may trace it for a padding row and needs its
        // blockers.
        const int c1 = FloorDiv(v + 1, ROW_CHUNK);
        add(c0, {first, last});
        if (c1 != c0)
            add(c1, {first, last});
    }
}

// Errs towards true: rows are compared by whole chunks, so a rectangle can match a span in another
// row of its chunk. That adds a needless blocker but does not lose a needed one.
bool GridShadowCache::MeetsSpans(const TexelRect& texels) const {
    if (texels.z < texels.x)
        return false;
    const auto first = chunkRanges.lower_bound(FloorDiv(texels.y, ROW_CHUNK));
    const auto last = chunkRanges.upper_bound(FloorDiv(texels.w, ROW_CHUNK));
    for (auto chunk = first; chunk != last; ++chunk) {
        for (const Vec2i& r : chunk->second) {
            if (r.x <= texels.z && texels.x <= r.y)
                return true;
        }
    }
    return false;
}

} // namespace qeld
