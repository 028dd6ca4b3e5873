/*
 * Collects coloured boxes and turns them into quads, marking the mesh dirty only when the list
 * changes.
 */
#include "editor/debug/code_highlight_layer.h"

namespace qeld {

void CodeHighlightLayer::Clear() {
    if (!boxes.empty())
        MarkMeshDirty();
    boxes.clear();
}

void CodeHighlightLayer::Add(const engine::Rect& rect, const engine::Color& color) {
    // An empty rectangle is not stored and causes no rebuild.
    if (rect.IsEmpty())
        return;
    boxes.push_back({rect, color.ToColor32()});
    MarkMeshDirty();
}

void CodeHighlightLayer::FillMesh(engine::CanvasMesh& mesh) {
    for (const Box& box : boxes)
        mesh.AddQuad(box.rect, box.color);
}

} // namespace qeld
