#pragma once

#include "core/mesh_id.h"
#include "engine/gfx/resources/material.h"
#include "engine/gfx/resources/mesh.h"
#include "render/shadows/grid_shadow_box_mesh.h"

#include <vector>

namespace qeld {

// The model that the rules mean by an id, loaded on first use. None for no mesh or a missing file.
// Main thread only.
const engine::MeshPtr& MeshOf(MeshId id);

struct ReducedQualityMesh {
    MeshId full;
    MeshId reduced;
};

// The materials and fixed models that farms are drawn with.
struct FarmAssets {
    // Loaded on first use. Main thread only.
    static const FarmAssets& Get();

    // These three need the fog values of FarmRenderer::FogProperties in their draws.
    engine::MaterialPtr paletteMaterial;
    engine::MaterialPtr vertexColorLitMaterial;
    // Coloured per instance.
    engine::MaterialPtr crumbleMaterial;

    // The palette without fog or a cut-off height.
    engine::MaterialPtr unclampedPaletteMaterial;
    engine::MaterialPtr goldenHatMaterial;
    // These two spin their mesh about its z axis.
    engine::MaterialPtr drillMaterial;
    engine::MaterialPtr propellerMaterial;
    engine::MaterialPtr propellerBlurMaterial;
    engine::MaterialPtr propellerSemiBlurMaterial;

    MeshId droneMesh;
    MeshId propellerMesh;
    MeshId drillMesh;
    MeshId droneHighlightArrowMesh;
    MeshId hoverMesh;

    std::vector<ReducedQualityMesh> reducedQualityMeshes;
    std::vector<GridShadowBoxMesh> gridShadowBoxMeshes;
};

} // namespace qeld
