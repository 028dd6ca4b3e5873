/*
 * Converts grid placements into canvas rectangles and connector lines. A planner measures the
 * columns and rows first, for the sideways shift and the size of the area, then places the boxes,
 * lines up the rows of spines, and draws the lines last, because they read the final rectangles.
 * Landscape keeps the root's column at x = 0, while portrait puts the middle of the whole extent
 * there.
 */
#include "docs/research/layout/tree_plan.h"

#include "content/catalogue/unlock_so.h"
#include "docs/research/layout/grid_layouts.h"

namespace qeld {
namespace {

using namespace tree_measures;
using engine::Rect;
using engine::Vec2;

// How far above a row of boxes the lines to them run sideways.
constexpr float BUS_RISE = 0.18f * VERTICAL_SPACING;

// Stretches of no length are dropped, so callers can pass the corners of a detour even where there
// is none. The list must hold at least one point, since the loop looks one ahead of the current
// one.
void AddPath(TreePlan::Box& owner, std::initializer_list<Vec2> points) {
    for (const Vec2* point = points.begin(); point + 1 != points.end(); ++point) {
        if (point[0] != point[1])
            owner.lines.push_back({point[0], point[1]});
    }
}

// The middle of the side that faces `x`.
Vec2 SideTowards(const Rect& box, float x) {
    return {x < box.Center().x ? box.min.x : box.max.x, box.Center().y};
}

class Planner {
public:
    enum class Center { OnRoot, OnTree };

    Planner(const ResearchTree& tree, Placements placements)
        : tree(tree), placements(std::move(placements)) {}

    // Callable on a temporary only, because the finished plan is moved out at the end.
    TreePlan Plan(Center center) && {
        const CellBlock extent = Extent();
        // Columns -1 to 4 give a shift of -110 * 3 / 2 = -165, which puts the outer columns at
        // -275 and 275.
        if (center == Center::OnTree)
            shift = -HORIZONTAL_SPACING * static_cast<float>(extent.left + extent.right) / 2;
        // A row's y is the top edge of its boxes. With row 2 as the last, that edge is 300 + 640 =
        // 940 down, and the two further paddings hold the boxes themselves and the room below
        // them, 1540 in all.
        plan.size = {XOf(extent.right) - XOf(extent.left) + 2 * PADDING_HORIZONTAL,
                     -YOf(extent.bottom) + 2 * PADDING_VERTICAL};

        for (const auto& [node, placement] : placements) {
            const Vec2 size = BoxSize(*tree.researches[node]);
            const Vec2 lowerLeft(XOf(placement.cell.x) - size.x / 2, YOf(placement.cell.y) - size.y);
            plan.boxes[node].rect = Rect::FromSize(lowerLeft, size);
        }
        for (const auto& [node, placement] : placements) {
            if (placement.spine)
                CenterSpineRows(node);
        }
        for (const auto& [node, placement] : placements) {
            if (!tree.children[node].empty())
                placement.spine ? DrawSpine(node) : DrawBus(node);
        }
        return std::move(plan);
    }

private:
    float XOf(int column) const { return shift + HORIZONTAL_SPACING * static_cast<float>(column); }
    static float YOf(int row) { return -PADDING_VERTICAL - VERTICAL_SPACING * static_cast<float>(row); }

    // The columns and rows at which boxes and lines stand.
    CellBlock Extent() const {
        CellBlock extent{0, 0, 0, 0};
        for (const auto& [node, at] : placements) {
            // Channels and lanes count too, since a line may run further out than the outermost
            // box.
            const auto [left, right] =
                std::minmax({at.cell.x, at.channel.value_or(at.cell.x), at.lane.value_or(at.cell.x)});
            extent = {std::min(extent.left, left), std::max(extent.right, right), 0,
                      std::max(extent.bottom, at.cell.y)};
        }
        return extent;
    }

    // Two boxes that face each other share one branch, so the shorter one moves down to the other's middle.
    void CenterSpineRows(int parent) {
        for (const int child : tree.children[parent]) {
            Rect& rect = plan.boxes[child].rect;
            for (const int other : tree.children[parent]) {
                const float middle = plan.boxes[other].rect.Center().y;
                // Only a lower middle pulls, so the taller box stays put whichever comes first:
                // beside a box 225 high, whose middle is 112.5 below the top, one of 150 moves
                // down by 37.5.
                if (placements.at(other).cell.y == placements.at(child).cell.y && middle < rect.Center().y)
                    rect = rect.Moved({0, middle - rect.Center().y});
            }
        }
    }

    void DrawSpine(int parent) {
        TreePlan::Box& box = plan.boxes[parent];
        Vec2 foot = box.rect.Center();
        for (const int child : tree.children[parent]) {
            const Vec2 side = SideTowards(plan.boxes[child].rect, foot.x);
            AddPath(box, {{foot.x, side.y}, side});
            // The lowest branch decides where the spine ends, whatever the order of the children.
            foot.y = std::min(foot.y, side.y);
        }
        AddPath(box, {box.rect.Center(), foot});
    }

    void DrawBus(int parent) {
        TreePlan::Box& box = plan.boxes[parent];
        const auto rowOf = [&](int node) { return placements.at(node).cell.y; };
        // The bus runs above the highest row of children. For row 1 that is -620 + 57.6 = -562.4,
        // still below a box of 225 in row 0, which ends at -525.
        const float busY = YOf(rowOf(std::ranges::min(tree.children[parent], {}, rowOf))) + BUS_RISE;

        const std::optional<int> lane = placements.at(parent).lane;
        const float dropX = XOf(lane.value_or(placements.at(parent).cell.x));
        const Vec2 start = lane ? SideTowards(box.rect, dropX) : box.rect.Center();
        AddPath(box, {start, {dropX, start.y}, {dropX, busY}});

        float left = dropX;
        float right = dropX;
        for (const int child : tree.children[parent]) {
            const Placement& at = placements.at(child);
            const float x = XOf(at.channel.value_or(at.cell.x));
            const Vec2 end = plan.boxes[child].TopCenter();
            const float jogY = YOf(at.cell.y) + BUS_RISE;
            // For a child in the highest row without a channel, the first two stretches have no
            // length and only the drop onto the box remains. A deeper child first goes down its
            // column to just above its own row, and moves sideways there if it came by a channel.
            AddPath(box, {{x, busY}, {x, jogY}, {end.x, jogY}, end});
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // The range began at the drop, so the bus also reaches a lane that lies outside all the
        // children.
        AddPath(box, {{left, busY}, {right, busY}});
    }

    const ResearchTree& tree;
    const Placements placements;
    float shift = 0;
    TreePlan plan;
};

} // namespace

Vec2 BoxSize(const UnlockSO& research) {
    return {BOX_WIDTH, research.IsMultiUnlock() ? MULTI_UNLOCK_HEIGHT : DEFAULT_HEIGHT};
}

TreePlan TreePlan::Landscape(const ResearchTree& tree) {
    if (tree.roots.empty())
        return {};
    return Planner(tree, LandscapeResearchLayout::Compute(tree.roots.front(), tree.children))
        .Plan(Planner::Center::OnRoot);
}

TreePlan TreePlan::Portrait(const ResearchTree& tree) {
    if (tree.roots.empty())
        return {};
    return Planner(tree, PortraitResearchLayout::Compute(tree.roots.front(), tree.children))
        .Plan(Planner::Center::OnTree);
}

} // namespace qeld
