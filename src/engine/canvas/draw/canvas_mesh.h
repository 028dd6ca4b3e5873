#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qeld::engine {

// What a vertex's texture coordinates mean. All kinds share one shader, so they never split a draw.
enum class Paint : std::uint8_t {
    Solid,   // no texture
    Sprite,  // the graphic's texture, with premultiplied alpha as in the sprite atlas
    Picture, // the graphic's texture, with straight alpha
    Glyph,   // the glyph texture, a distance field with its edge at one half
};

struct CanvasVertex {
    Vec2 position{};
    Vec2 uv{};
    Color32 color{255, 255, 255, 255};
    Paint paint = Paint::Solid;
    // The graphic's colour then gives only its alpha.
    bool ownColor = false;
    // For a graphic's own material.
    Vec4 extra{};
};

// The triangles of one graphic, in its local space. Both sides of a triangle are drawn.
struct CanvasMesh {
    std::vector<CanvasVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear();
    void AddQuad(const Rect& rect, Color32 color);
    void AddQuad(const Rect& rect, const Rect& uv, Paint paint, Color32 color = {255, 255, 255, 255});
    // The corners go round the quad.
    void AddQuad(std::span<const CanvasVertex, 4> corners);
    // Room for that many quads at once, four corners each, for the caller to fill in as above.
    std::span<CanvasVertex> AddQuads(size_t count);
    void AddTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c);
};

} // namespace qeld::engine
