#pragma once

#include "driver/screen_test.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/node.h"

namespace qeld::engine {

// An empty root canvas whose units are screen pixels.
class CanvasTest : public ScreenTest {
protected:
    // A child placed by its lower left corner.
    static Node Box(Node parent, std::string name, Vec2 corner, Vec2 size) {
        return parent.Child(std::move(name)).At(Anchor::LowerLeft, corner, size);
    }

    Node root = Node::RootCanvas(Scene(), "Canvas");
};

MATCHER_P4(IsRect, left, bottom, right, top, "") {
    constexpr float TOLERANCE = 0.01f;
    *result_listener << arg.min.x << ", " << arg.min.y << ", " << arg.max.x << ", " << arg.max.y;
    return glm::distance(Vec4(arg.min, arg.max), Vec4(left, bottom, right, top)) < TOLERANCE;
}

} // namespace qeld::engine
