/*
 * Checks how a research tree is laid out on a grid, turned into boxes with connector lines, and
 * first zoomed. The layout tests compare cells of tiny trees given as child lists, while the plan
 * tests send whole catalogues, shipped and made up, through ResearchTree::Of and TreePlan.
 * FaultsOf then turns a plan into readable complaints, so a sound plan is one with an empty list.
 * A node is the same index in the child lists, the placements and the plan's boxes, which lets a
 * failure be traced to a research name.
 */
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "docs/research/connector_lines.h"
#include "docs/research/layout/grid_layouts.h"
#include "docs/research/layout/opening_zoom.h"
#include "docs/research/layout/tree_plan.h"

#include <gmock/gmock.h>

#include <deque>
#include <random>

namespace qeld {
namespace {

using engine::Rect;
using testing::ElementsAre;
using testing::IsEmpty;

using Cells = std::vector<GridCell>;

// Keeps the iteration order of the placements. The expected lists below are written by ascending
// node, so they rely on that order.
Cells CellsOf(const Placements& placements) {
    Cells cells;
    for (const auto& [node, placement] : placements)
        cells.push_back(placement.cell);
    return cells;
}

// A catalogue that a test makes up.
struct MadeUpResearch {
    // The record is in the catalogue before the caller sets further fields through the returned
    // reference, such as `order` or `enabled`. Set them before ResearchTree::Of reads the
    // catalogue.
    UnlockSO& Add(std::string name, std::string parent) {
        UnlockSO& research = records.emplace_back();
        research.unlockName = std::move(name);
        research.parentUnlock = std::move(parent);
        catalogue.push_back(&research);
        return research;
    }

    // A deque, because adding at its end leaves earlier records where they are. A vector would
    // move them as it grows, and the pointers in `catalogue` would dangle.
    std::deque<UnlockSO> records;
    std::vector<const UnlockSO*> catalogue;
};

Rect Drawn(const LineSegment& line) {
    return line.Bounds().Expanded(ConnectorLines::THICKNESS / 2);
}

// Whether a parent's lines lead from its box to that one without a break.
bool Reaches(const TreePlan::Box& parent, const Rect& child) {
    // A flood fill: whatever touches a reached rectangle is reached too. The loop goes by index
    // because `reached` grows, and may reallocate, while it is walked.
    std::vector<Rect> reached{parent.rect};
    std::vector<LineSegment> left = parent.lines;
    for (size_t i = 0; i < reached.size(); ++i) {
        if (reached[i].Overlaps(child))
            return true;
        // The predicate also moves each joined line into `reached`. A line leaves `left` when that
        // happens, so it is added at most once and the loop ends.
        std::erase_if(left, [&](const LineSegment& line) {
            const bool joined = Drawn(line).Overlaps(reached[i]);
            if (joined)
                reached.push_back(Drawn(line));
            return joined;
        });
    }
    return false;
}

// Everything about a plan that would mislead a player.
std::vector<std::string> FaultsOf(const ResearchTree& tree, const TreePlan& plan) {
    std::vector<std::string> faults;
    // Visits ordered pairs, since lines belong to the first box of a pair. Two overlapping boxes
    // are therefore reported twice, once from each side.
    for (const auto& [node, box] : plan.boxes) {
        for (const auto& [otherNode, other] : plan.boxes) {
            const auto report = [&](bool found, const char* what) {
                if (found)
                    faults.push_back(tree.researches[node]->unlockName + what +
                                     tree.researches[otherNode]->unlockName);
            };
            if (node == otherNode)
                continue;
            const bool isChild = std::ranges::count(tree.children[node], otherNode) > 0;
            // A line may touch the edge of the box at which it ends.
            const Rect forbidden = other.rect.Expanded(isChild ? -ConnectorLines::THICKNESS : 0);
            report(box.rect.Overlaps(other.rect), " overlaps ");
            report(isChild && !Reaches(box, other.rect), " is not joined to ");
            for (const LineSegment& line : box.lines)
                report(Drawn(line).Overlaps(forbidden), " has a line through ");
        }
    }
    return faults;
}

TEST(LandscapeLayout, CentresChildrenAndPushesSubtreesApart) {
    // In a cell, x counts from the root and y counts rows down. Siblings lie at least two cells
    // apart, so three leaves take -2, 0 and 2. In the last case parents at -1 and 1 would put
    // nodes 4 and 5 at 0 and 1, one cell too close, so the parents end three apart, at -2 and 1.
    const struct {
        ChildLists tree;
        Cells cells;
    } cases[] = {
        {{{}}, {{0, 0}}},
        {{{1}, {}}, {{0, 0}, {0, 1}}},
        {{{1, 2, 3}, {}, {}, {}}, {{0, 0}, {-2, 1}, {0, 1}, {2, 1}}},
        // The grandchildren need two more cells between their parents.
        {{{1, 2}, {3, 4}, {5, 6}, {}, {}, {}, {}},
         {{0, 0}, {-2, 1}, {2, 1}, {-3, 2}, {-1, 2}, {1, 2}, {3, 2}}},
        // After one push the row is half a cell off centre.
        {{{1, 2}, {3, 4}, {5}, {}, {}, {}}, {{0, 0}, {-2, 1}, {1, 1}, {-3, 2}, {-1, 2}, {1, 2}}},
    };
    for (const auto& [tree, cells] : cases)
        EXPECT_EQ(CellsOf(LandscapeResearchLayout::Compute(0, tree)), cells);
}

// Leaves 2 and 3 go first, on either side of the spine in row 1. Node 1 has a child of its own, so
// it waits for row 2, with that child in row 3.
TEST(PortraitLayout, HangsNarrowChildrenOnASpineShortestFirst) {
    const ChildLists tree{{1, 2, 3}, {4}, {}, {}, {}};
    const Placements onSpine = PortraitResearchLayout::Compute(0, tree);
    EXPECT_TRUE(onSpine.at(0).spine);
    EXPECT_EQ(CellsOf(onSpine), (Cells{{0, 0}, {-1, 2}, {-1, 1}, {1, 1}, {-1, 3}}));

    // With the last argument false, this tree must come out as in landscape. Whole placements are
    // compared here, not only cells.
    EXPECT_EQ(PortraitResearchLayout::Compute(0, tree, 20, false), LandscapeResearchLayout::Compute(0, tree));
}

TEST(PortraitLayout, LiftsAChildWhoseOwnChildrenDoNotFitBesideTheirCousins) {
    // Four grandchildren at two cells each need 8 cells in one row, but only 6 are given. So the
    // children of node 2 must start lower than those of node 1.
    const ChildLists tree{{1, 2}, {3, 4}, {5, 6}, {}, {}, {}, {}};
    const Placements placed = PortraitResearchLayout::Compute(0, tree, 6);
    EXPECT_EQ(placed.at(1).cell, (GridCell{0, 1}));
    EXPECT_EQ(placed.at(2).cell.y, 1);
    EXPECT_TRUE(placed.at(2).lane);
    EXPECT_GT(placed.at(5).cell.y, placed.at(3).cell.y);
}

TEST(PortraitLayout, DropsASpineDownAChannel) {
    const ChildLists tree{{1, 2}, {3, 4, 5}, {6, 7, 8}, {}, {}, {}, {}, {}, {}};
    const Placements placed = PortraitResearchLayout::Compute(0, tree, 6);
    EXPECT_EQ(placed.at(1).cell, (GridCell{0, 1}));
    EXPECT_GT(placed.at(2).cell.y, 1);
    for (const auto& [node, placement] : placed)
        EXPECT_LE(std::abs(placement.cell.x), 3) << node;
}

// Uses the real catalogue, so a new or reordered research can fail here without any change to the
// layout code.
TEST(TreePlan, TheShippedTreeIsSoundBothWaysUp) {
    const ResearchTree tree = ResearchTree::Of(ResourceManager::GetAllUnlocks());
    for (const TreePlan& plan : {TreePlan::Landscape(tree), TreePlan::Portrait(tree)}) {
        EXPECT_EQ(plan.boxes.size(), tree.researches.size());
        EXPECT_THAT(FaultsOf(tree, plan), IsEmpty());
        // The plan's origin is the middle of its top edge and y falls downwards, hence the range
        // from -size.y to 0.
        const Rect scrollable{{-plan.size.x / 2, -plan.size.y}, {plan.size.x / 2, 0}};
        for (const auto& [node, box] : plan.boxes) {
            // A rectangle lies inside another exactly when their intersection is the rectangle
            // itself.
            const Rect withMargin = box.rect.Expanded(tree_measures::BOX_WIDTH);
            EXPECT_EQ(scrollable.Intersection(withMargin), withMargin) << tree.researches[node]->unlockName;
        }
    }

    const Placements placements = PortraitResearchLayout::Compute(tree.roots.at(0), tree.children);
    const Cells upright = CellsOf(placements);
    const auto [left, right] = std::ranges::minmax(upright, {}, &GridCell::x);
    // A box is two cells wide, so the span is 2 more than the distance between the outermost
    // cells: from -3 to 3 it takes 8.
    EXPECT_LE(right.x + 2 - left.x, PortraitResearchLayout::MAX_CELLS);

    // The order of the children decides how far the packer folds them away. A player follows a line past a
    // few rows, but not down half of the tree.
    constexpr int LONGEST_LINE_ROWS = 5;
    for (size_t parent = 0; parent < tree.children.size(); ++parent) {
        for (const int child : tree.children[parent]) {
            // `at` throws for a node without a placement, so this also relies on every node
            // hanging below the first root.
            const int rows = placements.at(child).cell.y - placements.at(static_cast<int>(parent)).cell.y;
            EXPECT_LE(rows, LONGEST_LINE_ROWS) << tree.researches[child]->unlockName;
        }
    }
}

TEST(TreePlan, BushyTreesAreSoundUpright) {
    constexpr int NODES = 45;
    constexpr size_t MOST_CHILDREN = 4;
    // A fixed seed gives the same 25 trees on every run. It is set once, outside the loop, so that
    // the rounds differ from each other.
    std::mt19937 random(1);
    for (int round = 0; round < 25; ++round) {
        MadeUpResearch made;
        made.Add("0", "");
        // Holds one entry for each free child place, so a node stands in it up to four times and
        // can't get a fifth child. Each new node takes one entry and adds four, so the list never
        // runs empty: 4 entries become 7 after the first.
        std::vector<int> vacancies(MOST_CHILDREN, 0);
        for (int node = 1; node < NODES; ++node) {
            const auto vacancy = vacancies.begin() + random() % vacancies.size();
            made.Add(std::to_string(node), std::to_string(*vacancy)).maxUnlockLevel = 1 + random() % 2;
            vacancies.erase(vacancy);
            vacancies.insert(vacancies.end(), MOST_CHILDREN, node);
        }
        const ResearchTree tree = ResearchTree::Of(made.catalogue);
        const TreePlan plan = TreePlan::Portrait(tree);
        EXPECT_EQ(plan.boxes.size(), NODES);
        EXPECT_THAT(FaultsOf(tree, plan), IsEmpty()) << "round " << round;
    }
}

// Of six records three get a box. A disabled research drops out together with what hangs below it,
// and a second root is not placed. Node 2 comes before node 1 because children are sorted by
// `order`, while indices follow the catalogue.
TEST(TreePlan, PlacesOnlyWhatHangsBelowTheFirstRoot) {
    MadeUpResearch made;
    made.Add("root", "");
    made.Add("second", "root").order = 2;
    made.Add("first", "root").order = 1;
    made.Add("off", "root").enabled = false;
    made.Add("orphan", "off");
    made.Add("other root", "");

    const ResearchTree tree = ResearchTree::Of(made.catalogue);
    EXPECT_THAT(tree.children[0], ElementsAre(2, 1));
    EXPECT_EQ(TreePlan::Landscape(tree).boxes.size(), 3);
    EXPECT_EQ(TreePlan::Portrait(tree).boxes.size(), 3);
    EXPECT_THAT(TreePlan::Portrait(ResearchTree()).boxes, IsEmpty());
}

TEST(OpeningZoom, ShowsSomeRowsAndTheWayToTheNewResearchButStaysReadable) {
    using namespace tree_measures;
    // The expected quotients below hold only while this height is above 800; otherwise the zoom of
    // 1 passed in would already be enough.
    const float someRows = PADDING_VERTICAL + 3.5f * VERTICAL_SPACING;
    // A tall phone already shows them all.
    EXPECT_EQ(OpeningZoom(1, 3 * someRows, std::nullopt), 1);
    // A PC's short view zooms out to show them.
    EXPECT_FLOAT_EQ(OpeningZoom(1, 800, std::nullopt), 800 / someRows);
    // And further, down to a new box four rows deep, with a glimpse below it.
    const float fourthRow = PADDING_VERTICAL + 4 * VERTICAL_SPACING;
    EXPECT_FLOAT_EQ(OpeningZoom(1, 800, fourthRow), 800 / (fourthRow + VERTICAL_SPACING / 2));
    // But not so far that the labels cannot be read.
    EXPECT_FLOAT_EQ(OpeningZoom(1, 800, 20 * VERTICAL_SPACING), 0.4f);
    // A player who had zoomed further out keeps that.
    EXPECT_FLOAT_EQ(OpeningZoom(0.2f, 800, 20 * VERTICAL_SPACING), 0.2f);
}

} // namespace
} // namespace qeld
