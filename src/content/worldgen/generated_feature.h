#pragma once

#include "core/bounding_box_int.h"
#include "engine/base/math/math.h"

#include <vector>

namespace qeld {

class GroundFeature;

// A feature that ran in a chunk, and the boxes of blocks that it took.
struct GeneratedFeature {
    const GroundFeature* feature;
    std::vector<BoundingBoxInt> bounds;

    bool Contains(engine::Vec3i point) const;
    bool Overlaps(const BoundingBoxInt& box) const;
};

} // namespace qeld
