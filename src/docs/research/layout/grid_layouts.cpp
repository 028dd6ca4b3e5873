/*
 * Builds a layout from the leaves up: the children's subtrees are finished first, then merged into
 * a new layout with their parent at its origin. The landscape form puts them all in one row. The
 * portrait form uses a spine where it may, and otherwise scores the full row against rows with
 * some children folded away.
 */
#include "docs/research/layout/grid_layouts.h"

#include "docs/research/layout/folding.h"

#include <array>
#include <span>

namespace qeld {
namespace {

constexpr size_t MIN_SPINE_CHILDREN = 3;

using Kids = std::vector<const PackedTree*>;

// The pointers aim into the caller's array, which must stay alive and unresized while they are
// used.
Kids AllOf(std::span<const PackedTree> kids) {
    Kids all;
    for (const PackedTree& kid : kids)
        all.push_back(&kid);
    return all;
}

// The node with these subtrees side by side in the row below it, under one bus.
PackedTree PlaceInTopRow(int node, const Kids& kids) {
    PackedTree layout(node);
    const std::vector<int> columns =
        PlaceSideBySide(static_cast<int>(kids.size()), [&](int earlier, int later, int distance) {
            return kids[earlier]->Collides(*kids[later], {distance, 0});
        });
    for (size_t i = 0; i < kids.size(); ++i) {
        layout.Merge(*kids[i], {columns[i], 1});
        // Each span starts at the parent's column 0, so together they form one unbroken bus out to
        // the outermost children.
        layout.normal.Add(CellBlock::Span(0, columns[i], 0));
    }
    return layout;
}

// Pairs of about the same height share their rows, the shortest first.
PackedTree Spine(int node, Kids kids) {
    PackedTree layout(node);
    layout.placements[node].spine = true;
    std::ranges::stable_sort(kids, {}, &PackedTree::Height);

    int row = 0;
    for (size_t i = 0; i < kids.size(); i += 2) {
        // Read before either of the pair is merged, so that both start in the same row, below the
        // pairs already placed.
        row = layout.Height();
        if (i + 1 < kids.size()) {
            // The subtrees lie in one array, so this puts the earlier sibling on the left.
            const auto [left, right] = std::minmax(kids[i], kids[i + 1]);
            // Boxes at -1 and 1 cover cells -1..0 and 1..2, so the line down the middle of column
            // 0 passes between them.
            layout.Merge(*left, {-1, row});
            layout.Merge(*right, {1, row});
        } else {
            layout.Merge(*kids[i], {-1, row});
        }
    }
    // Here row is still that of the last pair, which is as far down as the spine has to reach.
    layout.AddBoxCells(CellBlock::Column(0, 1, row));
    layout.routed.Add(CellBlock::Column(0, 0, row - 1));
    return layout;
}

PackedTree SpreadOut(int node, const ChildLists& orderedChildren) {
    std::vector<PackedTree> kids;
    for (const int child : orderedChildren.at(node))
        kids.push_back(SpreadOut(child, orderedChildren));
    return PlaceInTopRow(node, AllOf(kids));
}

struct Packer {
    // One way to arrange a parent's children. The lowest score wins.
    struct Candidate {
        // Scores compare entry by entry, so an earlier one outweighs all later ones: with 20 cells
        // allowed, a layout 22 wide with nothing folded starts with 2, 0 and loses to one that
        // fits with a child folded, 0, 1.
        PackedTree layout;
        // Columns too many, children folded away, nodes folded away with them, height, width.
        std::array<int, 5> score;
    };

    const ChildLists& orderedChildren;
    int maxCells;
    bool useSpines;

    PackedTree Pack(int node) const {
        std::vector<PackedTree> kids;
        for (const int child : orderedChildren.at(node))
            kids.push_back(Pack(child));

        const auto isOneBoxWide = [](const PackedTree& kid) { return kid.Width() == 2; };
        if (useSpines && kids.size() >= MIN_SPINE_CHILDREN && std::ranges::all_of(kids, isOneBoxWide))
            return Spine(node, AllOf(kids));
        return BestArrangement(node, kids);
    }

    PackedTree BestArrangement(int node, std::span<const PackedTree> kids) const {
        std::vector<bool> inTopRow(kids.size(), true);
        Candidate best = Place(node, kids, inTopRow);
        // Once a layout fits, folding more children away can only score worse.
        for (auto kept = std::ssize(kids) - 1; kept >= 1 && best.score[0] > 0; --kept) {
            inTopRow.assign(kids.size(), false);
            // prev_permutation visits every choice only when it starts with all the true values in
            // front. Keeping 2 of 4 children gives 6 choices, from the first two to the last two.
            // As only a lower score replaces the best, a tie goes to the choice tried first.
            std::fill_n(inTopRow.begin(), kept, true);
            do {
                if (Candidate candidate = Place(node, kids, inTopRow); candidate.score < best.score)
                    best = std::move(candidate);
            } while (std::prev_permutation(inTopRow.begin(), inTopRow.end()));
        }
        return std::move(best.layout);
    }

    Candidate Place(int node, std::span<const PackedTree> kids, const std::vector<bool>& inTopRow) const {
        Kids top;
        for (size_t i = 0; i < kids.size(); ++i) {
            if (inTopRow[i])
                top.push_back(&kids[i]);
        }
        PackedTree layout = PlaceInTopRow(node, top);

        int foldedNodes = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            if (inTopRow[i])
                continue;
            // Folding waits until the top row is complete, because each fold looks for room around
            // everything placed before it.
            Fold(layout, orderedChildren[node][i], kids[i]);
            foldedNodes += kids[i].SubtreeSize();
        }
        // The sizes must be read before the layout is moved into the result.
        const std::array score{std::max(0, layout.Width() - maxCells),
                               static_cast<int>(kids.size() - top.size()), foldedNodes, layout.Height(),
                               layout.Width()};
        return {std::move(layout), score};
    }

    void Fold(PackedTree& layout, int child, const PackedTree& kid) const {
        // A lift pushes down the child's bus with what hangs on it. A leaf has none and a spine
        // takes its place, so both are dropped whole, as is a child whose lift finds no room.
        const bool hasBus = !orderedChildren[child].empty() && !kid.placements.at(child).spine;
        if (!hasBus || !TryLift(layout, child, kid, maxCells))
            DropChild(layout, child, kid, maxCells);
    }
};

} // namespace

Placements LandscapeResearchLayout::Compute(int root, const ChildLists& orderedChildren) {
    return SpreadOut(root, orderedChildren).placements;
}

Placements PortraitResearchLayout::Compute(int root, const ChildLists& orderedChildren, int maxCells,
                                           bool useSpines) {
    // The packer only refers to the caller's lists, which is enough as it lives no longer than
    // this expression.
    return Packer{orderedChildren, maxCells, useSpines}.Pack(root).placements;
}

} // namespace qeld
