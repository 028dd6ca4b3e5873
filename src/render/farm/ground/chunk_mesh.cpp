/*
 * Keeps the faces of each cell between frames and joins them into one mesh. Update marks the cells
 * whose faces may differ, rebuilds those, and then copies all cells into the shared vertex and
 * triangle lists. The depths and extent it records at the end are what the next call compares
 * with, so they must be stored only when the marked cells have been built.
 */
#include "render/farm/ground/chunk_mesh.h"

namespace qeld {

using engine::Vec2i;

void ChunkMesh::Update(const Terrain& terrain, SnapshotKind kind) {
    if (kind == SnapshotKind::Same && !terrain.suppression.HasChanged())
        return;

    const Extent extent{terrain.size, terrain.package.groundData.startChunkIndex, terrain.maxChunkDepth};
    if (extent.size != builtExtent.size) {
        cells.resize(terrain.CellCount());
        cellsToBuild = BitSet(terrain.CellCount());
    }
    const bool rebuildAll = kind == SnapshotKind::Unrelated || extent != builtExtent;
    cellsToBuild.SetAll(rebuildAll);
    // After a resize `builtDepths` still has the old cell count, so cells are compared one by one
    // only when the extent is the same.
    if (!rebuildAll)
        MarkChangedCells(terrain);
    if (!cellsToBuild.HasAnySet())
        return;

    BuildChunkCells(terrain);
    builtExtent = extent;
    builtDepths = terrain.package.cellDepths;
    AssembleChunkMesh();
}

void ChunkMesh::BuildChunkCells(const Terrain& terrain) {
    for (int i = 0; i < terrain.CellCount(); ++i) {
        if (cellsToBuild[i])
            cells[i].Build(terrain, terrain.CellAt(i), minimumBrightness);
    }
}

void ChunkMesh::MarkChangedCells(const Terrain& terrain) {
    const RenderPackage& package = terrain.package;
    for (int i = 0; i < terrain.CellCount(); ++i) {
        if (package.groundData.positionsDirty[i] || package.cellDepths[i] != builtDepths[i] ||
            terrain.suppression.ChangedCells()[i])
            MarkSurroundings(terrain, terrain.CellAt(i));
    }
}

// Diagonal neighbours too, since they darken each other's corners.
void ChunkMesh::MarkSurroundings(const Terrain& terrain, Vec2i cell) {
    // In a large grid a change at (3, 3) marks the nine cells from (2, 2) to (4, 4); at (0, 0)
    // only four of them exist.
    for (int y = cell.y - 1; y <= cell.y + 1; ++y) {
        for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
            if (terrain.Contains({x, y}))
                cellsToBuild.Set(terrain.IndexOf({x, y}), true);
        }
    }
}

void ChunkMesh::AssembleChunkMesh() {
    vertices.clear();
    triangles.clear();
    for (const CellFaces& cell : cells) {
        const auto offset = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), cell.vertices.begin(), cell.vertices.end());
        // If earlier cells hold 8 vertices, corner 2 of this cell becomes 10.
        for (const uint32_t corner : cell.triangles)
            triangles.push_back(corner + offset);
    }
    mesh->Set(vertices, triangles);
}

} // namespace qeld
