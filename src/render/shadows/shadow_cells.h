#pragma once

#include "core/mesh_id.h"
#include "render/shadows/grid_shadow_shapes.h"

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace qeld {

// A box under a transform, as an axis-aligned box. None when it is too thin to cast a shadow or lies nowhere.
std::optional<engine::Bounds> TryGetFarmBounds(const engine::Bounds& bounds, const engine::Mat4& transform);

// Rounds a transform's scales to eighths, so that a growing plant changes its shadow only now and then.
engine::Mat4 StepGrowth(const engine::Mat4& transform);

// What stands on each cell of the farm this frame, in the coarse form that sun shadows are drawn from.
//
// Transforms come in farm space. Grid space is farm space with x negated, so cell (i, j) lies at (i, j).
class ShadowCells {
public:
    static constexpr float NO_GROUND = -1000000;

    // Any number of meshes, as one axis-aligned ellipsoid inside this rectangle of grid space.
    struct Solid {
        engine::Vec2 min;
        engine::Vec2 max;
    };
    struct BoxMesh {
        int index;
        int quarterTurns;
        // In farm space.
        engine::Vec3 position;
        float horizontalScale;
    };
    struct Cell {
        float groundTop = NO_GROUND;
        std::variant<std::monostate, Solid, BoxMesh> caster;
        float casterBottom = 0;
        float casterTop = 0;
        // Fitted parts cover the cell, and take the place of its solid.
        bool fitted = false;
    };
    struct StampEntry {
        int cell;
        MeshId mesh;
        engine::Mat4 transform;
    };

    // Empties every cell.
    void Begin(engine::Vec2i gridSize);
    void SetGround(engine::Vec2i cell, float top);
    // For benchmarks: the caster of a cell grows.
    void SetCasterTop(engine::Vec2i cell, float top) { cells.at(cell.x + cell.y * size.x).casterTop = top; }

    void AddStamp(MeshId mesh, const engine::Mat4& transform);
    // Replaces whatever the cell held. `top` is the height of the mesh's boxes in its own space.
    void AddBoxMesh(int index, float top, const engine::Mat4& transform);
    void AddEllipsoid(const engine::Bounds& bounds, const engine::Mat4& transform);
    void AddFittedParts(std::span<const GridShadowShapes::Part> parts, const engine::Bounds& bounds,
                        const engine::Mat4& transform);

    // The height of the ground at a point of grid space; NO_GROUND beyond the farm.
    float GroundAt(engine::Vec2 point) const;

    engine::Vec2i Size() const { return size; }
    // At x + y * width.
    std::span<const Cell> Cells() const { return cells; }
    // Their transforms lead into grid space.
    std::span<const GridShadowShapes::Part> FittedParts() const { return fittedParts; }
    std::span<const StampEntry> StampEntries() const { return stampEntries; }

private:
    std::optional<int> IndexAt(engine::Vec2 gridPoint) const;
    // Calls `visit` for the cell under the box's middle and for those whose middle the box covers.
    template <class Visit>
    void ForEachCellUnder(const engine::Bounds& farmBounds, Visit visit);

    engine::Vec2i size{0};
    std::vector<Cell> cells;
    std::vector<GridShadowShapes::Part> fittedParts;
    std::vector<StampEntry> stampEntries;
};

} // namespace qeld
