#pragma once

#include "docs/research/layout/tree_plan.h"
#include "engine/canvas/draw/graphic.h"

namespace qeld {

// The lines from one research to its children, as one graphic. The points are in its local space.
class ConnectorLines : public engine::Graphic {
public:
    static constexpr float THICKNESS = 10;

    ConnectorLines() { rayTarget = false; }

    void SetSegments(std::vector<LineSegment> value);

protected:
    void FillMesh(engine::CanvasMesh& mesh) override;
    void OnVisibleRectChanged() override;

private:
    std::vector<LineSegment> segments;
    float thickness = THICKNESS;
};

} // namespace qeld
