#pragma once

#include "engine/canvas/edges.h"
#include "engine/gfx/resources/texture.h"

#include <string_view>

namespace qeld::engine {

// A picture in the sprite atlas.
struct Sprite {
    TexturePtr texture;
    Rect uv;
    // In the picture's pixels. The border marks the nine slices.
    Vec2 size{0};
    Edges border;
    // Picture pixels per canvas unit.
    float pixelsPerUnit = 1;

    bool HasBorder() const { return border != Edges{}; }
};

// "Sprites/Panel" is assets/Sprites/Panel.png. It lives as long as the CanvasSystem. One that is missing or
// damaged is logged, once, and gives null.
//
// A folder's optional "sprites.json" holds what a picture cannot say itself:
//   { "Panel": { "border": [left, bottom, right, top], "pixelsPerUnit": 2 } }
const Sprite* LoadSprite(std::string_view path);

} // namespace qeld::engine
