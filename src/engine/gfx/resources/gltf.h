#pragma once

#include "engine/gfx/resources/mesh.h"

#include <string_view>

namespace qeld::engine {

// Reads the first mesh of a binary glTF file, one sub-mesh per primitive, and turns it from glTF's space
// (right-handed, y up) into the world's: (X, Y, Z) becomes (-X, -Z, Y). v is flipped, since glTF counts
// rows from the top. Throws std::runtime_error when the file is damaged.
Mesh DecodeGltf(std::string_view fileBytes);

} // namespace qeld::engine
