/*
 * Reads a dense mesh's boxes, palette positions and traced material from JSON, and derives from
 * the boxes the proxy over which its light field is baked. The lists of boxes and uvs run in
 * parallel, and the bake refers to a box by its index in them, so they must be filled together and
 * keep their order.
 */
#include "render/shadows/grid_shadow_box_mesh.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"
#include "engine/gfx/resources/graphics_assets.h"

namespace qeld {

using engine::Bounds;
using engine::JsonView;
using engine::Vec2;
using engine::Vec3;

GridShadowBoxMesh GridShadowBoxMesh::Load(const JsonView& entry) {
    GridShadowBoxMesh asset{.mesh = MeshId(entry["mesh"].As<std::string>()),
                            .tracedMaterial =
                                engine::LoadMaterial(entry["tracedMaterial"].As<std::string>())};
    entry.Read("lightFieldSize", asset.lightFieldSize);
    entry.Read("lightFieldDirections", asset.lightFieldDirections);
    entry.Read("lightFieldAcross", asset.lightFieldAcross);
    entry.Read("hybridExactPixels", asset.hybridExactPixels);

    for (const JsonView& box :
         JsonView::LoadAsset("Models/" + asset.mesh.Name() + ".boxes.json")["boxes"].Items()) {
        // The file holds half sizes, while FromCenter takes the full size.
        asset.boxes.push_back(Bounds::FromCenter(box["center"].As<Vec3>(), 2.0f * box["extents"].As<Vec3>()));
        // The file counts the palette's rows from the top, as glTF does.
        const Vec2 uv = box["uv"].As<Vec2>();
        asset.uvs.emplace_back(uv.x, 1 - uv.y);
    }
    // The picture is optional; without it `lightField` stays null.
    if (engine::Assets::Exists(asset.LightFieldName() + ".png"))
        asset.lightField = engine::LoadTexture(asset.LightFieldName());
    return asset;
}

Bounds GridShadowBoxMesh::ProxyBox() const {
    // Throws when there are no boxes.
    Bounds all = boxes.at(0);
    for (const Bounds& box : boxes)
        all.Encapsulate(box);
    // The shorter side grows away from the lowest corner, so the proxy need not be centred on the
    // boxes: 1 by 0.6 gains 0.4 at the far end of y. The light field's layout counts on equal
    // sides, as it gives both the same number of texels.
    const float side = std::max(all.Size().x, all.Size().y);
    return {all.min, Vec3(Vec2(all.min) + side, all.max.z)};
}

engine::Bitmap GridShadowBoxMesh::BakeLightField(int samples) const {
    const Bounds proxy = ProxyBox();
    const std::vector<float> ramp = TracedLightField::RampPositions(uvs, TracedLightField::RampUvs(uvs));
    return TracedLightField::Bake(boxes, ramp, proxy.min, proxy.max, LightFieldLayout(), samples);
}

} // namespace qeld
