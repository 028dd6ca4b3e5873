// The two ways to fit one more child under a parent whose row of children is full. In both, `layout` is the
// parent with the children placed so far, and `kid` is the packed subtree of `child`.
#pragma once

#include "docs/research/layout/packed_tree.h"

namespace qeld {

// Hangs the whole subtree in the highest row in which the layout stays within `maxCells` columns, fed by a
// channel from the parent's bus. Where there is no such row it takes the narrowest place.
void DropChild(PackedTree& layout, int child, const PackedTree& kid, int maxCells);

// Keeps the child's own box beside its siblings and pushes only what is below it down, at the end of a
// lane. False, with nothing changed, when that cannot be done within `maxCells` columns.
bool TryLift(PackedTree& layout, int child, const PackedTree& kid, int maxCells);

} // namespace qeld
