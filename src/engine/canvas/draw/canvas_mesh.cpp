/*
 * Appends quads and triangles to a graphic's mesh as vertices with indices into them. Each
 * addition numbers its indices from the vertex count before it, so shapes can follow one another
 * in any mix.
 */
#include "engine/canvas/draw/canvas_mesh.h"

namespace qeld::engine {

void CanvasMesh::Clear() {
    vertices.clear();
    indices.clear();
}

void CanvasMesh::AddQuad(const Rect& rect, Color32 color) {
    AddQuad(rect, Rect{}, Paint::Solid, color);
}

void CanvasMesh::AddQuad(const Rect& rect, const Rect& uv, Paint paint, Color32 color) {
    const CanvasVertex corners[] = {
        {{rect.min.x, rect.min.y}, {uv.min.x, uv.min.y}, color, paint},
        {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color, paint},
        {{rect.max.x, rect.max.y}, {uv.max.x, uv.max.y}, color, paint},
        {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color, paint},
    };
    AddQuad(corners);
}

void CanvasMesh::AddQuad(std::span<const CanvasVertex, 4> corners) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles share the diagonal from the first corner to the third: with 8 vertices before,
    // the indices are 8, 9, 10 and 10, 11, 8.
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

// Writes the indices at once and returns the new vertices for the caller to fill, four per quad in
// order round its edge. The span holds only until the mesh gains more vertices or is cleared.
std::span<CanvasVertex> CanvasMesh::AddQuads(size_t count) {
    constexpr size_t CORNERS = 4;
    constexpr std::uint32_t ROUND[] = {0, 1, 2, 2, 3, 0};
    const size_t firstVertex = vertices.size();
    const size_t firstIndex = indices.size();
    vertices.resize(firstVertex + CORNERS * count);
    indices.resize(firstIndex + std::size(ROUND) * count);
    std::uint32_t* index = indices.data() + firstIndex;
    for (auto corner = static_cast<std::uint32_t>(firstVertex); corner < vertices.size(); corner += CORNERS) {
        for (const std::uint32_t step : ROUND)
            *index++ = corner + step;
    }
    return std::span(vertices).subspan(firstVertex);
}

void CanvasMesh::AddTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

} // namespace qeld::engine
