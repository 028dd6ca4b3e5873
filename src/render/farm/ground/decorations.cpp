/*
 * Keeps the decorations of the drawn ground as transforms grouped by mesh, each tagged with the
 * cell it came from. Update marks the cells whose visible faces may have changed, drops their
 * placements, and samples their top and bare walls again. The dropping has to come first, or a
 * renewed cell would show its decorations twice.
 */
#include "render/farm/ground/decorations.h"

#include "sim/grid/grid_manager.h"

namespace qeld {

using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;

// Each wall adds its own fixed turn about z to `extraRotation`, while the top uses `extraRotation`
// alone.
engine::Quat GetDecorationRotation(FaceDirection face, float extraRotation) {
    switch (face) {
    case FaceDirection::North: return engine::FromEuler({-90, 0, extraRotation + 180});
    case FaceDirection::South: return engine::FromEuler({90, 0, extraRotation});
    case FaceDirection::East: return engine::FromEuler({0, -90, extraRotation - 90});
    case FaceDirection::West: return engine::FromEuler({0, 90, extraRotation + 90});
    case FaceDirection::Top: break;
    }
    return engine::FromEuler({0, 0, extraRotation});
}

void Decorations::Update(const Terrain& terrain, SnapshotKind kind) {
    const bool rebuildAll = kind == SnapshotKind::Unrelated || terrain.size != size;
    if (terrain.size != size) {
        size = terrain.size;
        dirtyCells = BitSet(terrain.CellCount());
    }
    dirtyCells.SetAll(rebuildAll);
    // The dirty bits tell the difference from the snapshot before, so they are read only for a
    // successor.
    if (kind == SnapshotKind::Successor)
        MarkDirty(terrain, terrain.package.groundData.positionsDirty);
    // Suppression can change while the snapshot stays the same, so it is looked at for every kind.
    MarkDirty(terrain, terrain.suppression.ChangedCells());
    if (!dirtyCells.HasAnySet())
        return;

    // After a resize the kept placements' cell indices belong to the old size.
    if (rebuildAll)
        ClearDecorationMeshes();
    else
        RemoveDecorationMeshesForCells();
    for (int i = 0; i < terrain.CellCount(); ++i) {
        if (dirtyCells[i])
            AddDecorationMeshesForCell(terrain, terrain.CellAt(i));
    }
}

void Decorations::ClearDecorationMeshes() {
    for (auto& [mesh, list] : placements)
        list.clear();
}

void Decorations::RemoveDecorationMeshesForCells() {
    for (auto& [mesh, list] : placements)
        std::erase_if(list, [&](const Placement& placed) { return dirtyCells[placed.cellIndex]; });
}

void Decorations::MarkDirty(const Terrain& terrain, const BitSet& changedCells) {
    if (!changedCells.HasAnySet())
        return;
    for (int i = 0; i < terrain.CellCount(); ++i) {
        if (!changedCells[i])
            continue;
        dirtyCells.Set(i, true);
        // How far a wall reaches depends on the depths of both cells beside it, so a change here
        // can bare or cover a neighbour's wall. Diagonal cells share no wall and stay as they are.
        for (const Wall& wall : WALLS) {
            if (const Vec2i neighbor = terrain.CellAt(i) + wall.toNeighbor; terrain.Contains(neighbor))
                dirtyCells.Set(terrain.IndexOf(neighbor), true);
        }
    }
}

void Decorations::AddDecorationMeshesForCell(const Terrain& terrain, Vec2i cell) {
    const int top = terrain.GetRenderDepth(cell);
    // Nothing of this column is drawn, so it has neither top nor walls.
    if (top >= terrain.maxChunkDepth)
        return;
    AddDecorationMesh(terrain, {cell, top}, FaceDirection::Top,
                      terrain.package.cellWaterVolumes[terrain.IndexOf(cell)]);
    for (const Wall& wall : WALLS) {
        const int bottom = terrain.GetRenderDepth(cell + wall.toNeighbor);
        // With its top at 2 and the neighbour's at 5, the blocks at 2, 3 and 4 show a wall; a
        // neighbour as high or higher gives none. Past the grid's edge the wall runs down to
        // `maxChunkDepth`.
        for (int depth = top; depth < bottom; ++depth)
            AddDecorationMesh(terrain, {cell, depth}, wall.face, 0);
    }
}

void Decorations::AddDecorationMesh(const Terrain& terrain, Vec3i block, FaceDirection face,
                                    double waterVolume) {
    const GroundSO* ground = terrain.package.groundData.GroundAt(block).groundSo;
    if (!ground)
        return;
    const auto sample = ground->SampleDecoration(block.x, block.y, block.z, face, waterVolume);
    if (!sample || !sample->mesh)
        return;
    // All faces of a block share this point and differ only in rotation.
    const Vec3 blockCenter = GridManager::CellToLocal(block) - Vec3(0, 0, 0.5f);
    placements[sample->mesh].push_back(
        {terrain.IndexOf({block.x, block.y}),
         engine::Trs(blockCenter, GetDecorationRotation(face, sample->rotation), Vec3(1))});
}

} // namespace qeld
