/*
 * Fills a table from mesh to solids out of one JSON asset, whose members are mesh names with a
 * list of parts each. Load goes through Add, so the same rules hold for entries from the file and
 * those added by code.
 */
#include "render/shadows/grid_shadow_shapes.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"

namespace qeld {

using engine::JsonView;
using engine::Vec3;

namespace {

constexpr std::string_view RESOURCE_NAME = "GridShadowShapes.json";

// The names stand in the order of Kind's values and must keep to it. The radii become the scale of
// the unit solid, applied before the rotation and the shift to the centre.
GridShadowShapes::Part ReadPart(const JsonView& part) {
    return {.kind = part["kind"].AsEnum<GridShadowShapes::Kind>({"ellipsoid", "box", "cylinder", "capsule"}),
            .transform =
                engine::Trs(part["center"].As<Vec3>(), engine::FromEuler(part.Get("rotation", Vec3(0))),
                            part["radii"].As<Vec3>()),
            .cap = part.Get("cap", 0.0f)};
}

} // namespace

GridShadowShapes GridShadowShapes::Load() {
    GridShadowShapes shapes;
    if (!engine::Assets::Exists(RESOURCE_NAME))
        return shapes;
    for (const auto& [mesh, entry] : JsonView::LoadAsset(RESOURCE_NAME).Members()) {
        std::vector<Part> parts;
        for (const JsonView& part : entry.Items())
            parts.push_back(ReadPart(part));
        shapes.Add(MeshId(mesh), std::move(parts));
    }
    return shapes;
}

void GridShadowShapes::Add(MeshId mesh, std::vector<Part> parts) {
    if (mesh && !parts.empty())
        byMesh[mesh] = std::move(parts);
}

// The span points into the stored list, so adding parts for the same mesh again makes it invalid.
std::span<const GridShadowShapes::Part> GridShadowShapes::PartsOf(MeshId mesh) const {
    const std::vector<Part>* parts = byMesh.Find(mesh);
    return parts ? *parts : std::span<const Part>();
}

} // namespace qeld
