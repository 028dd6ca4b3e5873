/*
 * Turns grid cells into blockers with the texel rectangles they cover, and turns dirty rectangles
 * into the row spans to trace again. BuildCellBlockers runs each listed cell through one
 * CellBlockers, which appends to the caller's list or, without `add`, only measures. BuildSpans
 * cuts the rectangles to the stored window, adds what a scroll uncovered, then sorts and merges,
 * so that no texel is listed twice. Nothing is kept here between calls: the caller owns the
 * results and the scratch memory.
 */
#include "render/shadows/cache/shadow_blockers.h"

#include <algorithm>
#include <cmath>

namespace qeld::shadow_cache {
namespace {

using engine::Vec2;

// Counter-clockwise, 90 degrees a step: one turn takes (1, 0) to (0, 1). The mask keeps the two
// lowest bits, so 5 turns act as 1 and -1 acts as 3.
Vec2 Turn(Vec2 v, int quarterTurns) {
    switch (quarterTurns & 3) {
    case 1: return {-v.y, v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {v.y, -v.x};
    default: return v;
    }
}

bool IsFinite(const glm::mat3& m, Vec3 center) {
    for (int c = 0; c < 3; ++c) {
        if (!std::isfinite(m[c].x) || !std::isfinite(m[c].y) || !std::isfinite(m[c].z))
            return false;
    }
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
}

class CellBlockers {
public:
    CellBlockers(const BlockerSource& source, bool add, std::vector<Blocker>& blockers)
        : source(source), add(add), blockers(blockers) {}

    // Returns the texels of the shapes alone; those of the ground column go into a local rectangle
    // that is dropped. Cells are centred on whole coordinates: with 10 cells in a row, cell 23 is
    // x 3, y 2 and its column spans 2.5 to 3.5 by 1.5 to 2.5.
    TexelRect Cell(int i) {
        const int x = i % source.size.x;
        const int y = i / source.size.x;
        if (add && source.tops[i] > NO_GROUND) {
            TexelRect column = NO_TEXELS;
            AddBox({x - 0.5f, y - 0.5f, source.bottoms[i]}, {x + 0.5f, y + 0.5f, source.tops[i]}, column);
        }
        return Shapes(i);
    }

private:
    TexelRect Shapes(int i) {
        TexelRect covered = NO_TEXELS;
        const ShadowCells::Cell& cell = source.cells[i];
        if (const auto* solid = std::get_if<ShadowCells::Solid>(&cell.caster); solid && !cell.fitted) {
            const Vec3 min(solid->min, cell.casterBottom);
            const Vec3 max(solid->max, cell.casterTop);
            // A flat extent still gets a half size of 0.001, which keeps the matrix invertible:
            // even 0.001 on all three axes has a determinant of 1e-9, above the 1e-12 below which
            // AddShape drops a shape.
            const Vec3 half = glm::max((max - min) * 0.5f, Vec3(0.001f));
            AddShape((min + max) * 0.5f, glm::mat3(half.x, 0, 0, 0, half.y, 0, 0, 0, half.z), 0, 0, covered);
        } else if (const auto* boxMesh = std::get_if<ShadowCells::BoxMesh>(&cell.caster)) {
            AddBoxMesh(cell, *boxMesh, covered);
        }
        // The last cell reads its end at i + 1, so partStarts needs one entry more than there are
        // cells.
        for (int j = source.partStarts[i]; j < source.partStarts[i + 1]; ++j) {
            const GridShadowShapes::Part& part = source.fitted[source.parts[j]];
            AddShape(Vec3(part.transform[3]), glm::mat3(part.transform), static_cast<int>(part.kind),
                     part.cap, covered);
        }
        return covered;
    }

    void AddBoxMesh(const ShadowCells::Cell& cell, const ShadowCells::BoxMesh& mesh, TexelRect& covered) {
        const BoxMeshBoxes* meshes = source.boxMeshes;
        if (!meshes || mesh.index < 0 || mesh.index >= std::ssize(meshes->boxes))
            return;
        // Rounded to eighths: 1.3 becomes 10 / 8 = 1.25.
        const float s = std::nearbyint(mesh.horizontalScale * 8) * 0.125f;
        const float top = meshes->tops[mesh.index];
        // Stretches the mesh until its highest box ends at casterTop: a top of 2 with casterTop 3
        // above the position gives 1.5. A mesh with hardly any height takes the horizontal scale,
        // as the division would blow up.
        float vz = top > 0.0001f ? (cell.casterTop - mesh.position.z) / top : s;
        vz = std::nearbyint(vz * 8) * 0.125f;
        const Vec3 at = mesh.position;
        for (const engine::Bounds& box : meshes->boxes[mesh.index]) {
            // After a turn, a and b need not be the low and high corners, hence the min and max
            // below. Negating x also swaps its ends: at.x of -3 with turned x from -0.5 to 0.25
            // gives 2.75 to 3.5.
            const Vec2 a = Turn(Vec2(box.min) * s, mesh.quarterTurns);
            const Vec2 b = Turn(Vec2(box.max) * s, mesh.quarterTurns);
            AddBox({-(at.x + std::max(a.x, b.x)), at.y + std::min(a.y, b.y), at.z + vz * box.min.z},
                   {-(at.x + std::min(a.x, b.x)), at.y + std::max(a.y, b.y), at.z + vz * box.max.z}, covered,
                   true);
        }
    }

    void AddShape(Vec3 center, const glm::mat3& shape, int kind, float cap, TexelRect& covered) {
        // A solid that lies nowhere casts nothing.
        if (!IsFinite(shape, center) || std::abs(glm::determinant(shape)) < 1e-12f)
            return;
        // Half extents of the upright box around the transformed unit shape: columns (2, 1, 0),
        // (-1, 2, 0) and (0, 0, 1) give (3, 3, 1).
        const Vec3 e = glm::abs(shape[0]) + glm::abs(shape[1]) + glm::abs(shape[2]);
        // Measured in grid space, before TRACE_ORIGIN is taken off for the blocker, and also
        // without `add`, so that a caller can learn the texels alone.
        const TexelRect rect = Texels(center - e, center + e, source.across, source.up);
        covered = Union(covered, rect);
        if (add)
            blockers.push_back({center - TRACE_ORIGIN, e, glm::inverse(shape), kind + SHAPE, cap, rect});
    }

    void AddBox(Vec3 min, Vec3 max, TexelRect& covered, bool fromMesh = false) {
        // One test covers all six numbers, as an infinity or NaN in any of them leaves the sum
        // infinite or NaN.
        if (!std::isfinite(min.x + min.y + min.z + max.x + max.y + max.z))
            return;
        const TexelRect rect = Texels(min, max, source.across, source.up);
        covered = Union(covered, rect);
        if (add)
            blockers.push_back(
                {min - TRACE_ORIGIN, max - TRACE_ORIGIN, glm::mat3(0), GRID_BOX, 0, rect, fromMesh});
    }

    const BlockerSource& source;
    bool add;
    std::vector<Blocker>& blockers;
};

Vec2i RowAt(std::span<const Vec2i> storedRows, int v, Vec2i at, int below) {
    return StoredRows{storedRows, at, below}.Row(v);
}

// By row and then first u: counted into rows first, as a large update has many spans on few rows.
void SortByRow(std::vector<Vec3i>& spans, std::vector<Vec3i>& sorted, std::vector<int>& starts) {
    if (spans.empty())
        return;
    const auto [low, high] = std::ranges::minmax(spans, {}, [](const Vec3i& span) { return span.x; });
    // Counts sit one slot late, so that the running sum turns them into each row's first index:
    // rows 5, 7, 5 count as 0, 2, 0, 1 and sum to 0, 2, 2, 3.
    starts.assign(high.x - low.x + 2, 0);
    for (const Vec3i& span : spans)
        ++starts[span.x - low.x + 1];
    for (size_t row = 1; row < starts.size(); ++row)
        starts[row] += starts[row - 1];
    sorted.resize(spans.size());
    for (const Vec3i& span : spans)
        sorted[starts[span.x - low.x]++] = span;
    // Each start has moved on to the next row's.
    for (size_t row = 0; row + 1 < starts.size(); ++row)
        std::sort(sorted.begin() + (row == 0 ? 0 : starts[row - 1]), sorted.begin() + starts[row],
                  [](const Vec3i& a, const Vec3i& b) { return a.y < b.y; });
    // The unsorted storage goes to the scratch vector, which reuses it in the next call.
    std::swap(spans, sorted);
}

} // namespace

// `shapeTexels` is indexed by cell and not by place in the list, so it must reach past the highest
// listed index. Entries of cells that are not listed keep their values.
void BuildCellBlockers(const BlockerSource& source, std::span<const int> cellList, bool add,
                       std::vector<Blocker>& blockers, std::span<TexelRect> shapeTexels) {
    CellBlockers builder(source, add, blockers);
    for (const int i : cellList) {
        const TexelRect covered = builder.Cell(i);
        if (!shapeTexels.empty())
            shapeTexels[i] = covered;
    }
}

void BuildSpans(std::span<const TexelRect> dirty, std::span<const Vec2i> storedRows, Vec2i center,
                Vec2i oldCenter, int below, bool scroll, std::vector<Vec3i>& spans, SpanScratch& scratch) {
    spans.clear();
    for (const TexelRect& rect : dirty) {
        // Rows and columns are inclusive at both ends; a rectangle outside the window leaves
        // `first` above `last` and adds nothing.
        const int first = std::max(rect.y, center.y - below);
        const int last = std::min(rect.w, center.y + below);
        for (int v = first; v <= last; ++v) {
            const Vec2i row = RowAt(storedRows, v, center, below);
            const int lo = std::max(rect.x, row.x);
            const int hi = std::min(rect.z, row.y);
            if (lo <= hi)
                spans.emplace_back(v, lo, hi);
        }
    }
    if (scroll) {
        for (int i = 0; i < std::ssize(storedRows); ++i) {
            const int v = i + center.y - below;
            const Vec2i now = RowAt(storedRows, v, center, below);
            const Vec2i before = RowAt(storedRows, v, oldCenter, below);
            if (now.x > now.y)
                continue;
            // Nothing of the row was stored before, or the old and new ranges do not meet: all of
            // it is new.
            if (before.x > before.y || before.x > now.y || before.y < now.x) {
                spans.emplace_back(v, now.x, now.y);
                continue;
            }
            // With an overlap only the uncovered ends are new: 10 to 20 after 14 to 24 adds 10 to
            // 13. A row that grew on both sides adds two spans.
            if (now.x < before.x)
                spans.emplace_back(v, now.x, before.x - 1);
            if (now.y > before.y)
                spans.emplace_back(v, before.y + 1, now.y);
        }
    }
    SortByRow(spans, scratch.sorted, scratch.rowStarts);
    // Merges in place, as `written` never passes the span being read. It relies on the sort: (3,
    // 0, 5) and (3, 6, 9) touch and become (3, 0, 9), and the max keeps the longer end when one
    // span lies inside another.
    size_t written = 0;
    for (const Vec3i& span : spans) {
        if (written > 0 && spans[written - 1].x == span.x && span.y <= spans[written - 1].z + 1)
            spans[written - 1].z = std::max(spans[written - 1].z, span.z);
        else
            spans[written++] = span;
    }
    spans.resize(written);
}

} // namespace qeld::shadow_cache
