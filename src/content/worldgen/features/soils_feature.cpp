/*
 * Lays a two-level sheet of ground whose depth follows a noise landscape. The constructor checks
 * that the deepest possible sheet stays in its chunk, which lets Generate fill each column without
 * testing bounds.
 */
#include "content/worldgen/features/soils_feature.h"

#include "content/grid_square.h"
#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "engine/base/math/noise.h"

namespace qeld {

double NoiseHeight(int seed, engine::Vec2i cell, float samplingScale) {
    const engine::Vec2 point = engine::Vec2(cell) * samplingScale;
    return (engine::SimplexNoise(seed, point.x, point.y) + 1.0) / 2;
}

SpecialSoilsFeature::SpecialSoilsFeature(FeatureRow& row)
    : GroundFeature(row), ground(row.RequireGround("ground")) {
    row.Read("probability", probability);
    row.ReadAtLeast("startOffset", startOffset, 0);
    row.ReadRange("randomStartOffset", randomStartOffsetMin, randomStartOffsetMax);
    row.Read("noiseSamplingScale", noiseSamplingScale);
    row.Read("hillRange", hillRange);
    // The random maximum is exclusive, hence the 1; the outer max covers a range whose two ends
    // are equal. By default the deepest start is 9, and the sheet's lowest level is 9 + 4 + 1 =
    // 14.
    const int deepestStart = startOffset + std::max(randomStartOffsetMin, randomStartOffsetMax - 1);
    row.Check(deepestStart + static_cast<int>(hillRange) + 1 < GroundData::CHUNK_EXTENT, "hillRange",
              "takes the sheet out of its chunk");
}

std::optional<GroundFeature::Boxes> SpecialSoilsFeature::Generate(FeatureContext& context) const {
    const int seed = context.random.Next();
    const int top =
        context.top + startOffset + context.random.Next(randomStartOffsetMin, randomStartOffsetMax);
    // Starts inside out, so the first column sets the bounds.
    BoundingBoxInt box = BoundingBoxInt::ReverseMaxBounds();
    for (engine::Vec2i cell : CellsByColumn(context.size)) {
        // The fraction is cut off: a height of 0.6 over a range of 4 gives 2.4, and the column
        // fills top + 2 and top + 3.
        const int depth = top + static_cast<int>(NoiseHeight(seed, cell, noiseSamplingScale) * hillRange);
        const auto column = BoundingBoxInt::FromMinAndSize({cell, depth}, {1, 1, 2});
        context.Fill(column, ground);
        box.Encapsulate(column);
    }
    // One box around the whole sheet, so it also takes in tiles above and below the sheet that
    // were not written.
    return Boxes{box};
}

} // namespace qeld
