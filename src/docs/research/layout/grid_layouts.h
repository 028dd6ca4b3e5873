// The two ways of putting a tree on the grid. Both place the root at (0, 0) and every node below it.
#pragma once

#include "docs/research/layout/placement.h"
#include "docs/research/research_tree.h"

namespace qeld {

// Every parent has all of its children in the next row, however wide that makes the tree.
namespace LandscapeResearchLayout {

Placements Compute(int root, const ChildLists& orderedChildren);

} // namespace LandscapeResearchLayout

// Keeps the tree within a few boxes' width, for a phone held upright: children that do not fit beside their
// siblings are folded away downwards (folding.h), and three or more narrow ones hang on a spine. No line
// crosses a box. A tree that cannot be made that narrow comes out as narrow as it can.
//
// A parent whose children do not fit tries every subset of them, so keep to about six children.
namespace PortraitResearchLayout {

inline constexpr int MAX_CELLS = 20;

Placements Compute(int root, const ChildLists& orderedChildren, int maxCells = MAX_CELLS,
                   bool useSpines = true);

} // namespace PortraitResearchLayout

} // namespace qeld
