#pragma once

#include "engine/gfx/resources/material.h"
#include "engine/gfx/resources/mesh.h"
#include "engine/gfx/resources/texture.h"

#include <string_view>

// Shipped pictures, models and materials. Each is read once and shared for the rest of the process. One
// that is missing or damaged is logged, once, and gives none. Main thread only.
namespace qeld::engine {

// "ItemTextures/hay" is assets/ItemTextures/hay.png. Size and format come from the file; the sampling
// settings are those of the first call.
TexturePtr LoadTexture(std::string_view name, const TextureDesc& sampling = {.mipmaps = true});

// "Crops/carrot" is assets/Models/Crops/carrot.glb.
MeshPtr LoadMesh(std::string_view name);

// "Palette" is assets/Materials/Palette.json:
//   { "shader": "farm_lit", "keywords": ["PALETTE"], "blend": "alpha", "cull": "none", "depthTest": true,
//     "values": { "_Gloss": 0.5, "_Tint": [1, 1, 1, 1] },
//     "textures": { "_Palette": "Models/palette" } }
MaterialPtr LoadMaterial(std::string_view name);

} // namespace qeld::engine
