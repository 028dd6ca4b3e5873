#pragma once

#include "core/design_constants.h"
#include "engine/gfx/view.h"
#include "render/farm_assets.h"
#include "render/per_mesh.h"

#include <optional>
#include <span>
#include <string_view>

namespace qeld {

// The zoom below which reduced meshes are drawn, for a tier whose name ends in "low", "medium" or neither.
float ReducedMeshZoom(const DesignConstants::FarmRendererDesignConstants& design, std::string_view tierName);

// How many rendered pixels one cell at the farm's origin covers; infinite when that cannot be said.
float CellPixels(const std::optional<engine::View>& view, const engine::Mat4& sceneTransform,
                 float renderScale);

// Chooses how finely meshes are drawn. Both choices switch later on the way out than on the way in, so
// that a zoom resting on a threshold does not flicker.
class MeshDetail {
public:
    MeshDetail(std::span<const ReducedQualityMesh> reducedMeshes,
               std::span<const GridShadowBoxMesh> boxMeshes);

    void UpdateZoom(float zoom, float threshold);
    // The reduced mesh while those are in use and there is one; else the mesh itself.
    MeshId ResolveMesh(MeshId mesh) const;

    // Whether this is grass that is large enough on screen to be drawn as it is, and not traced.
    bool HybridExact(MeshId mesh, float cellPixels);

private:
    struct Grass {
        float hybridExactPixels = 0;
        bool isExact = false;
    };

    PerMesh<MeshId> reducedMeshLookup;
    PerMesh<Grass> grassMeshes;
    bool useReducedMeshes = false;
};

} // namespace qeld
