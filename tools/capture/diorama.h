#pragma once

#include "engine/base/files/file_system.h"
#include "engine/gfx/resources/bitmap.h"

namespace qeld {

// Renders an arrangement of the game's models, in the game's light, on a clear background that is trimmed to
// them. Places are [east, north, up] in blocks, and the top layer's surface is at height 0. The file has:
//
//   "size"     the picture's side before trimming
//   "camera"   {"focus", "distance", "fieldOfView", "tilt" from the vertical, "turn"}
//   "blocks"   by letter: {"color", "top": mesh, "walls": mesh}
//   "layers"   from the top down, each a list of rows of those letters, north first; a space is air
//   "models"   [{"mesh", "at", "turn": degrees about each axis, "scale", "parts": more models, carried
//   along}]
engine::Bitmap RenderDiorama(const engine::Path& sceneFile);

} // namespace qeld
