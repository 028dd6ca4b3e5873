#include "docs/research/connector_lines.h"

namespace qeld {

void ConnectorLines::SetSegments(std::vector<LineSegment> value) {
    segments = std::move(value);
    MarkMeshDirty();
}

// Zoomed far out, a line thinner than a pixel would come and go as the tree moves.
void ConnectorLines::OnVisibleRectChanged() {
    const float onePixel = GetRect().ToLocalVector({1, 0}).x;
    if (const float wanted = std::max(THICKNESS, onePixel); std::exchange(thickness, wanted) != wanted)
        MarkMeshDirty();
}

void ConnectorLines::FillMesh(engine::CanvasMesh& mesh) {
    // Growing the ends too fills the corners where two segments meet.
    for (const LineSegment& segment : segments)
        mesh.AddQuad(segment.Bounds().Expanded(thickness / 2), {255, 255, 255, 255});
}

} // namespace qeld
