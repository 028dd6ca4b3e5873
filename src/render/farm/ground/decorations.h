#pragma once

#include "render/farm/ground/terrain.h"
#include "render/per_mesh.h"

#include <vector>

namespace qeld {

// Spins a decoration about its own z axis by `extraRotation` degrees, then turns that axis out of the face.
engine::Quat GetDecorationRotation(FaceDirection face, float extraRotation);

// The small meshes on the ground's visible faces. Only the cells that changed, and the four beside each
// whose walls they uncover, are sampled again.
class Decorations {
public:
    struct Placement {
        int cellIndex;
        // In farm space.
        engine::Mat4 transform;
    };

    void Update(const Terrain& terrain, SnapshotKind kind);

    // In no particular order.
    const PerMesh<std::vector<Placement>>& Placements() const { return placements; }

private:
    void MarkDirty(const Terrain& terrain, const BitSet& changedCells);
    // Of the cells marked dirty.
    void ClearDecorationMeshes();
    void RemoveDecorationMeshesForCells();
    void AddDecorationMeshesForCell(const Terrain& terrain, engine::Vec2i cell);
    void AddDecorationMesh(const Terrain& terrain, engine::Vec3i block, FaceDirection face,
                           double waterVolume);

    PerMesh<std::vector<Placement>> placements;
    engine::Vec2i size{0};
    BitSet dirtyCells;
};

} // namespace qeld
