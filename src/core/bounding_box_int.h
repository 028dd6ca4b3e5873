/*
 * Models a box on the integer grid as a half-open range per axis, so a size is plain subtraction
 * and neighbouring boxes share a bound without sharing a point. A single point is widened to a
 * 1x1x1 box before it is merged, so both kinds of merge follow one rule. Merging and the tests
 * compare bounds as they stand and do not reorder them first.
 */
#pragma once

#include "engine/base/math/math.h"

#include <limits>

namespace qeld {

// An axis-aligned box of whole points: `min` is inside it, `max` is just outside.
struct BoundingBoxInt {
    engine::Vec3i min{0};
    engine::Vec3i max{0};

    static BoundingBoxInt FromPoint(engine::Vec3i point) { return {point, point + 1}; }
    static BoundingBoxInt FromMinAndSize(engine::Vec3i min, engine::Vec3i size) { return {min, min + size}; }

    static BoundingBoxInt MaxBounds() { return {engine::Vec3i(LOWEST), engine::Vec3i(HIGHEST)}; }
    // Holds nothing, and becomes exactly the first thing that it is made to encapsulate.
    static BoundingBoxInt ReverseMaxBounds() { return {engine::Vec3i(HIGHEST), engine::Vec3i(LOWEST)}; }

    engine::Vec3i Size() const { return max - min; }
    bool IsNormalized() const { return AllAtMost(min, max); }
    // True only when all three axes are empty: a size of {4, 4, 0} does not count.
    bool IsZeroSize() const { return min == max; }

    void Normalize() { *this = {glm::min(min, max), glm::max(min, max)}; }
    void Shift(engine::Vec3i offset) { *this = {min + offset, max + offset}; }
    void Encapsulate(engine::Vec3i point) { Encapsulate(FromPoint(point)); }
    void Encapsulate(const BoundingBoxInt& box) { *this = {glm::min(min, box.min), glm::max(max, box.max)}; }

    bool Contains(engine::Vec3i point) const { return AllAtMost(min, point) && AllBelow(point, max); }
    bool Contains(const BoundingBoxInt& box) const {
        return AllAtMost(min, box.min) && AllAtMost(box.max, max);
    }
    // Boxes that only touch do not overlap.
    bool Overlaps(const BoundingBoxInt& box) const {
        // Along one axis, 0..3 and 3..5 fail here because 3 < 3 is false.
        return AllBelow(min, box.max) && AllBelow(box.min, max);
    }

    friend bool operator==(const BoundingBoxInt&, const BoundingBoxInt&) = default;

private:
    static constexpr int LOWEST = std::numeric_limits<int>::min();
    static constexpr int HIGHEST = std::numeric_limits<int>::max();

    static bool AllAtMost(engine::Vec3i a, engine::Vec3i b) { return a.x <= b.x && a.y <= b.y && a.z <= b.z; }
    static bool AllBelow(engine::Vec3i a, engine::Vec3i b) { return a.x < b.x && a.y < b.y && a.z < b.z; }
};

} // namespace qeld
