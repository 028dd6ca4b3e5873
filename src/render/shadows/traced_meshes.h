#pragma once

#include "engine/gfx/resources/mesh.h"
#include "render/shadows/grid_shadow_box_mesh.h"

#include <span>
#include <vector>

namespace qeld {

// The box meshes that can be drawn traced, each with its proxy box, material and light field.
class TracedMeshes {
public:
    static constexpr size_t MAX_BOX_MESHES = 4;

    struct Entry {
        // Outlives the entry.
        const GridShadowBoxMesh* asset;
        // Its row in the box texture.
        int index;
        engine::Bounds proxyBox;
        engine::MeshPtr proxy;
        // None until PrepareLightField, and for an asset without a traced material.
        engine::MaterialPtr material;
    };

    // Malformed assets, repeats of a mesh and those beyond the fourth are left out.
    explicit TracedMeshes(std::span<const GridShadowBoxMesh> boxMeshes);

    // Takes each shipped light field, or bakes it. Only the first call does anything.
    void PrepareLightField();

    const Entry* Find(MeshId mesh) const;
    // By index.
    std::span<const Entry> Entries() const { return entries; }
    const engine::TexturePtr& BoxTexture() const { return boxTexture; }

private:
    std::vector<Entry> entries;
    engine::TexturePtr boxTexture;
    bool lightFieldsBuilt = false;
};

} // namespace qeld
