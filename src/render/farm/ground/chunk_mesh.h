#pragma once

#include "render/farm/ground/cell_faces.h"

#include <memory>
#include <vector>

namespace qeld {

// The farm's whole ground as one mesh. It is kept as faces per cell, so that a change rebuilds only the
// cells around it, and a frame without change leaves the mesh untouched.
class ChunkMesh {
public:
    explicit ChunkMesh(float minimumAmbientOcclusionBrightness)
        : minimumBrightness(minimumAmbientOcclusionBrightness) {}

    void Update(const Terrain& terrain, SnapshotKind kind);

    engine::MeshPtr GetMesh() const { return mesh; }

private:
    // What the faces were built from.
    struct Extent {
        engine::Vec2i size{0};
        int startChunk = 0;
        int maxDepth = 0;

        bool operator==(const Extent&) const = default;
    };

    void MarkChangedCells(const Terrain& terrain);
    void MarkSurroundings(const Terrain& terrain, engine::Vec2i cell);
    // The faces of the cells marked to build.
    void BuildChunkCells(const Terrain& terrain);
    void AssembleChunkMesh();

    float minimumBrightness;
    Extent builtExtent;
    std::vector<int> builtDepths;
    std::vector<CellFaces> cells;
    BitSet cellsToBuild;
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> triangles;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
};

} // namespace qeld
