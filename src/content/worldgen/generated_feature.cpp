/*
 * Tests a point or box against each of the feature's boxes; with no boxes, it contains and
 * overlaps nothing.
 */
#include "content/worldgen/generated_feature.h"

#include <algorithm>

namespace qeld {

bool GeneratedFeature::Contains(engine::Vec3i point) const {
    return std::ranges::any_of(bounds, [&](const BoundingBoxInt& own) { return own.Contains(point); });
}

bool GeneratedFeature::Overlaps(const BoundingBoxInt& box) const {
    return std::ranges::any_of(bounds, [&](const BoundingBoxInt& own) { return own.Overlaps(box); });
}

} // namespace qeld
