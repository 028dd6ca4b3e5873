/*
 * Sorts a frame's shapes into the cells of the farm, in a form coarse enough to draw sun shadows
 * from. Begin must come first, as it sizes the cells; ground and shapes follow in any order. A
 * cell holds nothing, a merged solid or one box mesh, and a box mesh wins over solids whichever
 * comes first. Fitted parts and stamps are kept in lists of their own beside the cells.
 */
#include "render/shadows/shadow_cells.h"

#include <algorithm>
#include <cmath>

namespace qeld {

using engine::Bounds;
using engine::Mat4;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

namespace {

constexpr float MIN_EXTENT = 0.01f;
constexpr float GROWTH_STEP = 0.125f;
// Below this a scale is left alone, since StepGrowth divides by it.
constexpr float MIN_STEPPED_SCALE = 0.000001f;
constexpr int QUARTERS = 4;

// The length of a column of the matrix, which is the scale along that axis.
float AxisLength(const Mat4& transform, int axis) {
    const engine::Vec4& v = transform[axis];
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec2 ToGrid(Vec3 farmPoint) {
    return {-farmPoint.x, farmPoint.y};
}

} // namespace

std::optional<Bounds> TryGetFarmBounds(const Bounds& bounds, const Mat4& transform) {
    const Bounds box = bounds.Transformed(transform);
    const Vec3 extents = box.Extents();
    // The finite check comes first because comparing a NaN with MIN_EXTENT would let it pass.
    if (!IsFinite(extents) || std::min({extents.x, extents.y, extents.z}) < MIN_EXTENT)
        return std::nullopt;
    return box;
}

// Changes the three axes and leaves the position exact. A scale of 0.4 is 3.2 steps and becomes
// 0.375; one of 0.05 is 0.4 steps and becomes 0, so the shape is then too thin for the Add methods
// that check its size.
Mat4 StepGrowth(const Mat4& transform) {
    Mat4 stepped = transform;
    for (int axis = 0; axis < 3; ++axis) {
        if (const float scale = AxisLength(transform, axis); scale > MIN_STEPPED_SCALE)
            stepped[axis] *= std::nearbyint(scale / GROWTH_STEP) * GROWTH_STEP / scale;
    }
    return stepped;
}

void ShadowCells::Begin(Vec2i gridSize) {
    size = gridSize;
    cells.assign(static_cast<size_t>(size.x) * size.y, {});
    fittedParts.clear();
    stampEntries.clear();
}

void ShadowCells::SetGround(Vec2i cell, float top) {
    cells.at(cell.x + cell.y * size.x).groundTop = top;
}

void ShadowCells::AddStamp(MeshId mesh, const Mat4& transform) {
    // A mesh whose origin lies beyond the farm leaves no stamp.
    if (const std::optional<int> cell = IndexAt(ToGrid(transform[3])))
        stampEntries.push_back({*cell, mesh, transform});
}

void ShadowCells::AddBoxMesh(int index, float top, const Mat4& transform) {
    const Vec3 position(transform[3]);
    const float width = AxisLength(transform, 0);
    const float height = AxisLength(transform, 2);
    const std::optional<int> cellIndex = IndexAt(ToGrid(position));
    // The comparison is negated so that a NaN scale is turned away too.
    if (!cellIndex || !(width >= MIN_EXTENT && height >= MIN_EXTENT))
        return;

    // The angle of the mesh's x axis in quarter turns, from -2 to 2. Adding four before the
    // remainder brings it into 0 to 3: -90 degrees gives -1 and so 3.
    const int turns = engine::RoundToInt(glm::degrees(std::atan2(transform[0].y, transform[0].x)) / 90);
    Cell& cell = cells[*cellIndex];
    cell.caster = BoxMesh{index, (turns + QUARTERS) % QUARTERS, position, width};
    cell.casterBottom = position.z;
    cell.casterTop = position.z + height * top;
}

void ShadowCells::AddEllipsoid(const Bounds& bounds, const Mat4& transform) {
    const std::optional<Bounds> box = TryGetFarmBounds(bounds, transform);
    if (!box)
        return;
    // Negating x swaps its ends: 2 to 3 in farm space becomes -3 to -2 in grid space.
    const Solid added{{-box->max.x, box->min.y}, {-box->min.x, box->max.y}};
    const float bottom = box->min.z;
    const float top = box->max.z;
    ForEachCellUnder(*box, [&](Cell& cell) {
        // A solid already in the cell grows to hold both, in its rectangle and in its height. The
        // cells under one shape may end up with different solids, as each merges with what it held
        // before.
        if (Solid* solid = std::get_if<Solid>(&cell.caster)) {
            *solid = {glm::min(solid->min, added.min), glm::max(solid->max, added.max)};
            cell.casterBottom = std::min(cell.casterBottom, bottom);
            cell.casterTop = std::max(cell.casterTop, top);
        } else if (!std::holds_alternative<BoxMesh>(cell.caster)) {
            cell.caster = added;
            cell.casterBottom = bottom;
            cell.casterTop = top;
        }
    });
}

void ShadowCells::AddFittedParts(std::span<const GridShadowShapes::Part> parts, const Bounds& bounds,
                                 const Mat4& transform) {
    if (parts.empty())
        return;
    Mat4 toGrid = transform;
    // Negates the x row, position included, which mirrors the result of the transform into grid
    // space.
    for (int column = 0; column < Mat4::length(); ++column)
        toGrid[column].x = -toGrid[column].x;
    for (const GridShadowShapes::Part& part : parts) {
        const Mat4 placed = toGrid * part.transform;
        // One part that is too thin or has no finite place is left out without dropping the
        // others.
        const bool isSolid = AxisLength(placed, 0) >= MIN_EXTENT && AxisLength(placed, 1) >= MIN_EXTENT &&
                             AxisLength(placed, 2) >= MIN_EXTENT;
        if (isSolid && IsFinite(placed[3]))
            fittedParts.push_back({part.kind, placed, part.cap});
    }
    // Uses the same bounds and transform as AddEllipsoid does for this mesh, so the same cells are
    // marked that its ellipsoid covers.
    if (const std::optional<Bounds> box = TryGetFarmBounds(bounds, transform))
        ForEachCellUnder(*box, [](Cell& cell) { cell.fitted = true; });
}

float ShadowCells::GroundAt(Vec2 point) const {
    const std::optional<int> index = IndexAt(point);
    return index ? cells[*index].groundTop : NO_GROUND;
}

// Cells are centred on whole numbers, so cell 0 reaches from -0.5 to 0.5. The range is checked on
// floats, before the conversion to int, so that huge values cannot overflow it.
std::optional<int> ShadowCells::IndexAt(Vec2 gridPoint) const {
    const float x = std::nearbyint(gridPoint.x);
    const float y = std::nearbyint(gridPoint.y);
    // Written so that a NaN fails too.
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(size.x) && y < static_cast<float>(size.y)))
        return std::nullopt;
    return static_cast<int>(x) + static_cast<int>(y) * size.x;
}

template <class Visit>
void ShadowCells::ForEachCellUnder(const Bounds& farmBounds, Visit visit) {
    const Vec2 center = ToGrid(farmBounds.Center());
    const Vec3 extents = farmBounds.Extents();
    const auto range = [&](int axis) {
        // Widening the range to the middle cell gives a small box one cell even if it covers no
        // cell's middle. From 2.2 to 2.6 the bounds round to 3 and 2, which is empty, but the
        // middle, 2, makes it 2 to 2.
        const int middle = engine::RoundToInt(center[axis]);
        const int first = std::min(engine::CeilToInt(center[axis] - extents[axis]), middle);
        const int last = std::max(engine::FloorToInt(center[axis] + extents[axis]), middle);
        // Cut to the grid; a box wholly beside it leaves first above last, so nothing is visited.
        return std::pair(std::max(first, 0), std::min(last, size[axis] - 1));
    };
    const auto [firstX, lastX] = range(0);
    const auto [firstY, lastY] = range(1);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x)
            visit(cells[x + y * size.x]);
    }
}

} // namespace qeld
