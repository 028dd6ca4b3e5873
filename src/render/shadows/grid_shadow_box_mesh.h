#pragma once

#include "core/mesh_id.h"
#include "engine/gfx/resources/material.h"
#include "render/shadows/traced_light_field.h"

#include <string>
#include <vector>

namespace qeld {

namespace engine {
class JsonView;
}

// A small, dense mesh (grass) described as axis-aligned boxes, so that it can be drawn traced.
struct GridShadowBoxMesh {
    // From an entry of GridShadowBoxMeshes.json and the files beside its model. Throws when they are
    // malformed.
    static GridShadowBoxMesh Load(const engine::JsonView& entry);

    // The picture that holds the field baked beforehand, within assets/ and without ".png".
    std::string LightFieldName() const { return "Models/" + mesh.Name() + ".light_field"; }

    TracedLightField::Layout LightFieldLayout() const {
        return {lightFieldSize, lightFieldDirections, lightFieldAcross};
    }

    // The box with a square footprint that holds all boxes, from their lowest corner.
    engine::Bounds ProxyBox() const;
    engine::Bitmap BakeLightField(int samples) const;

    MeshId mesh;
    engine::MaterialPtr tracedMaterial;
    std::vector<engine::Bounds> boxes;
    // Where each box's colour lies in the palette.
    std::vector<engine::Vec2> uvs;
    // Baked beforehand. Without one that fits the layout, the field is baked when first needed.
    engine::TexturePtr lightField;
    int lightFieldSize = 4096;
    int lightFieldDirections = 44;
    int lightFieldAcross = 56;
    // The size of a cell in pixels above which the mesh itself is drawn.
    float hybridExactPixels = 110;
};

} // namespace qeld
