/*
 * Sets up what traced drawing needs for up to four box meshes, in two stages. Construction picks
 * the usable assets, gives each a proxy mesh and writes the proxy bounds to a shared texture, one
 * row per entry. PrepareLightField later adds the materials, since finding or baking a light field
 * may be slow. Find serves both construction, to catch repeats, and callers.
 */
#include "render/shadows/traced_meshes.h"

#include "engine/base/log.h"

#include <algorithm>
#include <array>

namespace qeld {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int TEXELS_PER_BOX_MESH = 2;
constexpr int SAMPLES_WHEN_BAKED_LATE = 1;

// Bits 0, 1 and 2 of a corner's number choose the box's maximum on x, y and z: corner 5 is (max x,
// min y, max z). The triangles index corners by that numbering, so the two must change together.
engine::MeshPtr CreateBox(const engine::Bounds& box) {
    static constexpr std::array<uint32_t, 36> TRIANGLES{0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2,
                                                        1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    std::array<engine::Vertex, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i].position = glm::mix(box.min, box.max, glm::bvec3(i & 1, i & 2, i & 4));
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Set(corners, TRIANGLES);
    return mesh;
}

engine::TexturePtr BuildBoxTexture(std::span<const TracedMeshes::Entry> entries) {
    auto texture =
        std::make_shared<engine::Texture>(engine::TextureDesc{{TEXELS_PER_BOX_MESH, std::ssize(entries)},
                                                              engine::TextureFormat::Rgba32F,
                                                              engine::TextureFilter::Point});
    for (const TracedMeshes::Entry& entry : entries) {
        const Vec3 low = entry.proxyBox.min;
        // Y size is left out, and z is stored as two ends, not as a size: a proxy from (-1, 0, 2)
        // to (3, 5, 6) gives (-1, 0, 4, 0) and (2, 6, 0, 0).
        const std::array<Vec4, TEXELS_PER_BOX_MESH> row{Vec4(low.x, low.y, entry.proxyBox.Size().x, 0),
                                                        Vec4(low.z, entry.proxyBox.max.z, 0, 0)};
        texture->Write({0, entry.index, TEXELS_PER_BOX_MESH, 1}, std::as_bytes(std::span(row)));
    }
    return texture;
}

engine::TexturePtr LightFieldOf(const GridShadowBoxMesh& asset, Vec3 proxySize) {
    const TracedLightField::Layout layout = asset.LightFieldLayout();
    // The height depends on the proxy's size, so a field of another size would put the pages where
    // the shader does not look.
    if (asset.lightField &&
        asset.lightField->Size() == engine::Vec2i(layout.Width(), layout.Height(proxySize)))
        return asset.lightField;
    if (asset.lightField)
        engine::LogWarning("{}: its light field was baked for other proxy box or layout; bake it again",
                           asset.mesh.Name());
    return engine::Texture::FromBitmap(asset.BakeLightField(SAMPLES_WHEN_BAKED_LATE), {.mipmaps = true});
}

engine::MaterialPtr CreateTracedMaterial(const GridShadowBoxMesh& asset, Vec3 proxySize) {
    const TracedLightField::Layout layout = asset.LightFieldLayout();
    const engine::TexturePtr field = LightFieldOf(asset, proxySize);
    const std::vector<Vec2> ramp = TracedLightField::RampUvs(asset.uvs);
    // Repeats the last entry to fill all four places: with two entries, places 2 and 3 take entry
    // 1. The ramp must not be empty, which the constructor ensures by refusing assets without
    // boxes.
    const auto rampUv = [&](size_t i) { return ramp[std::min(i, ramp.size() - 1)]; };

    auto material = std::make_shared<engine::Material>(*asset.tracedMaterial);
    engine::PropertyBlock& properties = material->properties;
    properties.Set("_TracedLightField", field);
    properties.Set("_TracedLightFieldTexel", Vec4(1.0f / Vec2(field->Size()), 0, 0));
    properties.Set("_TracedLightFieldGrid", layout.Grid());
    properties.Set("_TracedLightFieldPage", layout.Page(proxySize));
    properties.Set("_TracedRampUvs01", Vec4(rampUv(0), rampUv(1)));
    properties.Set("_TracedRampUvs23", Vec4(rampUv(2), rampUv(3)));
    properties.Set("_TracedRampLast", static_cast<float>(ramp.size() - 1));
    return material;
}

} // namespace

TracedMeshes::TracedMeshes(std::span<const GridShadowBoxMesh> boxMeshes) {
    for (const GridShadowBoxMesh& asset : boxMeshes) {
        const bool wellFormed = asset.mesh && !asset.boxes.empty() && asset.uvs.size() == asset.boxes.size();
        if (!wellFormed || Find(asset.mesh) || entries.size() == MAX_BOX_MESHES)
            continue;
        const engine::Bounds proxyBox = asset.ProxyBox();
        // The index is the entry's position, counted before it is added, so skipped assets leave
        // no empty rows.
        entries.push_back({&asset, static_cast<int>(entries.size()), proxyBox, CreateBox(proxyBox), nullptr});
    }
    boxTexture = BuildBoxTexture(entries);
}

void TracedMeshes::PrepareLightField() {
    if (std::exchange(lightFieldsBuilt, true))
        return;
    for (Entry& entry : entries) {
        // Without a traced material nothing is baked, and the entry's material stays null.
        if (entry.asset->tracedMaterial)
            entry.material = CreateTracedMaterial(*entry.asset, entry.proxyBox.Size());
    }
}

const TracedMeshes::Entry* TracedMeshes::Find(MeshId mesh) const {
    for (const Entry& entry : entries) {
        if (entry.asset->mesh == mesh)
            return &entry;
    }
    return nullptr;
}

} // namespace qeld
