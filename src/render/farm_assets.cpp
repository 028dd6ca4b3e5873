/*
 * Loads the materials and mesh lists of the farm once and hands out meshes by id. FarmAssets::Get
 * loads its materials and both lists on the first call, but holds single meshes only as ids.
 * MeshOf turns an id into a mesh when it is first asked for and remembers the result.
 */
#include "render/farm_assets.h"

#include "engine/base/files/json_view.h"
#include "engine/gfx/resources/graphics_assets.h"

#include <deque>
#include <optional>

namespace qeld {

using engine::JsonView;
using engine::LoadMaterial;

namespace {

// Pairs keep the order of the asset and are not checked here; MeshDetail skips a pair when either
// id is empty.
std::vector<ReducedQualityMesh> LoadReducedQualityMeshes() {
    std::vector<ReducedQualityMesh> pairs;
    for (const JsonView& pair : JsonView::LoadAsset("Models/reduced.json")["pairs"].Items())
        pairs.push_back({MeshId(pair["full"].As<std::string>()), MeshId(pair["reduced"].As<std::string>())});
    return pairs;
}

std::vector<GridShadowBoxMesh> LoadBoxMeshes() {
    std::vector<GridShadowBoxMesh> boxMeshes;
    for (const JsonView& entry : JsonView::LoadAsset("GridShadowBoxMeshes.json").Items())
        boxMeshes.push_back(GridShadowBoxMesh::Load(entry));
    return boxMeshes;
}

} // namespace

const engine::MeshPtr& MeshOf(MeshId id) {
    // A deque, so that the references handed out stay valid as it grows.
    static std::deque<std::optional<engine::MeshPtr>> meshes;
    // Ids index the table directly, so asking for index 7 first makes eight entries, seven of them
    // not yet looked up.
    if (id.Index() >= meshes.size())
        meshes.resize(id.Index() + 1);
    std::optional<engine::MeshPtr>& mesh = meshes[id.Index()];
    // An entry without a value has not been looked up, while one holding null has, so an empty id
    // is settled once.
    if (!mesh)
        mesh = id ? engine::LoadMesh(id.Name()) : nullptr;
    return *mesh;
}

const FarmAssets& FarmAssets::Get() {
    // The two list loaders run inside this initialiser, so they must not call Get themselves.
    static const FarmAssets assets{
        .paletteMaterial = LoadMaterial("Palette"),
        .vertexColorLitMaterial = LoadMaterial("VertexColorLit"),
        .crumbleMaterial = LoadMaterial("Crumble"),
        .unclampedPaletteMaterial = LoadMaterial("UnclampedPalette"),
        .goldenHatMaterial = LoadMaterial("GoldenHat"),
        .drillMaterial = LoadMaterial("Drill"),
        .propellerMaterial = LoadMaterial("Propeller"),
        .propellerBlurMaterial = LoadMaterial("PropellerBlur"),
        .propellerSemiBlurMaterial = LoadMaterial("PropellerSemiBlur"),
        .droneMesh = MeshId("Drone/drone"),
        .propellerMesh = MeshId("Drone/propeller"),
        .drillMesh = MeshId("Drone/drill"),
        .droneHighlightArrowMesh = MeshId("Drone/highlight_arrow"),
        .hoverMesh = MeshId("Props/hover_marker"),
        .reducedQualityMeshes = LoadReducedQualityMeshes(),
        .gridShadowBoxMeshes = LoadBoxMeshes(),
    };
    return assets;
}

} // namespace qeld
