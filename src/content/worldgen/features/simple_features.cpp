/*
 * Holds three features that each claim a single box. The grassland feature claims the surface
 * level without writing to it. The other two draw a random size and hand their box to FillIfFree,
 * which writes the ground or gives up.
 */
#include "content/worldgen/features/simple_features.h"

#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"

namespace qeld {

using engine::Vec3i;

namespace {

constexpr int GRASSLAND_PRIORITY = 100000;

// All or nothing: the whole box is tested before the first write, so a nullopt result means that
// no tile was changed.
std::optional<GroundFeature::Boxes> FillIfFree(FeatureContext& context, const BoundingBoxInt& box,
                                               const GroundSO& ground) {
    if (context.OtherFeatureOverlaps(box))
        return std::nullopt;
    context.Fill(box, ground);
    return GroundFeature::Boxes{box};
}

} // namespace

DummyGrasslandFeature::DummyGrasslandFeature() : GroundFeature("DummyGrasslandFeature", GRASSLAND_PRIORITY) {}

float DummyGrasslandFeature::GetProbability(const FeatureContext& context) const {
    return context.top == 0 ? 1 : 0;
}

std::optional<GroundFeature::Boxes> DummyGrasslandFeature::Generate(FeatureContext& context) const {
    // Level 0 lies in this chunk because GetProbability gives 0 for every chunk whose top is not
    // 0.
    return Boxes{context.Layers(0, 1)};
}

BlockFeature::BlockFeature(FeatureRow& row) : GroundFeature(row), ground(row.RequireGround("ground")) {
    row.Require("probability", probability);
    row.Require("sizeMin", sizeMin);
    row.Require("sizeMax", sizeMax);
}

std::optional<GroundFeature::Boxes> BlockFeature::Generate(FeatureContext& context) const {
    engine::Random& random = context.random;
    Vec3i size;
    // The upper bound of Next is exclusive, so the 1 makes sizeMax reachable: 2 to 4 is drawn as
    // Next(2, 5).
    for (int axis = 0; axis < Vec3i::length(); ++axis)
        size[axis] = random.Next(sizeMin[axis], sizeMax[axis] + 1);
    // Braces evaluate from left to right, which fixes the order of the draws as x, y, depth. The
    // same seed then gives the same corner.
    const Vec3i corner{random.Next(context.size.x - size.x), random.Next(context.size.y - size.y),
                       random.Next(context.top, context.bottom - size.z)};
    return FillIfFree(context, BoundingBoxInt::FromMinAndSize(corner, size), ground);
}

FullSizeFeature::FullSizeFeature(FeatureRow& row) : GroundFeature(row), ground(row.RequireGround("ground")) {
    row.Require("probability", probability);
    row.ReadRange("height", heightMin, heightMax);
}

std::optional<GroundFeature::Boxes> FullSizeFeature::Generate(FeatureContext& context) const {
    const int height = context.random.Next(heightMin, heightMax + 1);
    // The layer starts at the chunk's first level. One overlap anywhere in it cancels the whole
    // layer.
    return FillIfFree(context, context.Layers(context.top, context.top + height), ground);
}

} // namespace qeld
