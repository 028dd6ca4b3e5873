/*
 * Gives features the means to write ground into a new chunk and to find room beside the features
 * already listed there. Boxes include their minimum and exclude their maximum. A box that is found
 * is not reserved: nothing here adds to the chunk's list of features.
 */
#include "content/worldgen/feature_context.h"

#include "engine/base/log.h"

#include <algorithm>

namespace qeld {

using engine::Vec3i;

void FeatureContext::Fill(const BoundingBoxInt& box, const GroundSO& kind) {
    const GroundData::Ground block = GroundData::Ground::Of(kind);
    for (int z = box.min.z; z < box.max.z; ++z) {
        for (int y = box.min.y; y < box.max.y; ++y) {
            for (int x = box.min.x; x < box.max.x; ++x)
                Write({x, y, z}, block);
        }
    }
}

bool FeatureContext::IsOnGrid(engine::Vec2i cell) const {
    // The chunk's first level stands in for the depth, so only x and y decide.
    return chunk.Contains({cell, top});
}

bool FeatureContext::OtherFeatureContains(Vec3i point, Obstacles counts) const {
    return std::ranges::any_of(chunk.features, [&](const GeneratedFeature& other) {
        return (!counts || counts(*other.feature)) && other.Contains(point);
    });
}

bool FeatureContext::OtherFeatureOverlaps(const BoundingBoxInt& box, Obstacles counts) const {
    return std::ranges::any_of(chunk.features, [&](const GeneratedFeature& other) {
        return (!counts || counts(*other.feature)) && other.Overlaps(box);
    });
}

std::optional<BoundingBoxInt> FeatureContext::TryPlaceRandomly(Vec3i boxSize, int attempts,
                                                               Obstacles counts) {
    const BoundingBoxInt space = Layers(top, bottom);
    const Vec3i slack = space.Size() - boxSize;
    if (slack.x < 0 || slack.y < 0 || slack.z < 0) {
        engine::LogError(
            "PlaceRandomly: Given space is too small to fit bounds! (({}, {}, {}) < ({}, {}, {}))", boxSize.x,
            boxSize.y, boxSize.z, size.x, size.y, bottom - top);
        return std::nullopt;
    }
    // A box as large as the chunk has only one place, so it is tested once and no random number is
    // drawn.
    if (slack == Vec3i(0))
        return OtherFeatureOverlaps(space, counts) ? std::nullopt : std::optional(space);

    // Zero or negative attempts still give one try. Each try draws three numbers, even along an
    // axis without slack. The added 1 lets the box touch the far side: a box of 4 in a space of 10
    // can start at offsets 0 to 6.
    for (int attempt = 0; attempt < std::max(attempts, 1); ++attempt) {
        // A braced list is evaluated from left to right.
        const Vec3i offset{random.Next(slack.x + 1), random.Next(slack.y + 1), random.Next(slack.z + 1)};
        const auto candidate = BoundingBoxInt::FromMinAndSize(space.min + offset, boxSize);
        if (!OtherFeatureOverlaps(candidate, counts))
            return candidate;
    }
    return std::nullopt;
}

} // namespace qeld
