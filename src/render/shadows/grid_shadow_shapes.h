#pragma once

#include "render/per_mesh.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qeld {

// Meshes approximated by a few simple solids, which shadow far better than the one ellipsoid that a mesh
// without an entry gets.
class GridShadowShapes {
public:
    enum class Kind : uint8_t { Ellipsoid, Box, Cylinder, Capsule };

    struct Part {
        Kind kind = Kind::Ellipsoid;
        // Places the kind's unit solid in the mesh's space.
        engine::Mat4 transform{1};
        // How much of a capsule's half length each round end takes.
        float cap = 0;
    };

    // Reads assets/GridShadowShapes.json; empty when there is no such file.
    static GridShadowShapes Load();

    // Replaces the mesh's parts. An entry without a mesh or without parts is ignored.
    void Add(MeshId mesh, std::vector<Part> parts);

    // Empty for a mesh without an entry.
    std::span<const Part> PartsOf(MeshId mesh) const;

private:
    PerMesh<std::vector<Part>> byMesh;
};

} // namespace qeld
