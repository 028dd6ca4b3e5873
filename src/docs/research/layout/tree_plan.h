// Turns a research tree into rectangles and lines, in canvas units. The origin is the top centre of the
// scrolling area and y grows upwards, so the whole tree lies at negative y.
#pragma once

#include "docs/research/research_tree.h"
#include "engine/base/math/math.h"

#include <map>

namespace qeld {

namespace tree_measures {

inline constexpr float BOX_WIDTH = 170;
inline constexpr float DEFAULT_HEIGHT = 150;
inline constexpr float MULTI_UNLOCK_HEIGHT = 225;

// One cell and one row of the grid. Two cells leave room for a spine between two boxes, and a row leaves
// room for a bus below the tallest box.
inline constexpr float HORIZONTAL_SPACING = 110;
inline constexpr float VERTICAL_SPACING = 320;

// The landscape area is centred on the root, so the side padding also covers the tree's lopsidedness. The
// other keeps the first and the last row clear of the inventory and the bottom bar.
inline constexpr float PADDING_HORIZONTAL = 660;
inline constexpr float PADDING_VERTICAL = 300;

} // namespace tree_measures

engine::Vec2 BoxSize(const UnlockSO& research);

// Horizontal or vertical.
struct LineSegment {
    engine::Vec2 from;
    engine::Vec2 to;

    engine::Rect Bounds() const { return {glm::min(from, to), glm::max(from, to)}; }
};

struct TreePlan {
    struct Box {
        engine::Rect rect;
        // The connectors to its children.
        std::vector<LineSegment> lines;

        engine::Vec2 TopCenter() const { return {rect.Center().x, rect.max.y}; }
    };

    // Both are empty for a tree without a root.
    static TreePlan Landscape(const ResearchTree& tree);
    static TreePlan Portrait(const ResearchTree& tree);

    // By node, for the first root and what hangs below it.
    std::map<int, Box> boxes;
    // Of the scrolling area.
    engine::Vec2 size{0};
};

} // namespace qeld
