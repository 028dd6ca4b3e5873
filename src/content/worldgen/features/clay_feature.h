#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;

// A sheet of clay, two levels thick, across the whole farm: a terraced hill, a slope, or a noise
// landscape with loose dirt above it and rock below. Only the last works below the first chunk.
class ClayFeature : public GroundFeature {
public:
    explicit ClayFeature(FeatureRow& row);

    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    enum class GenerationAlgorithm { Hill, Slope, Noise };
    class Hill;

    int DrawOffset(FeatureContext& context) const;
    void WriteSheet(FeatureContext& context, engine::Vec2i cell, int depth) const;
    BoundingBoxInt GenerateSlope(FeatureContext& context) const;
    std::optional<Boxes> GenerateWithNoise(FeatureContext& context) const;

    const GroundSO& ground;
    const GroundSO& dirt;
    const GroundSO& rock;
    GenerationAlgorithm algorithm = GenerationAlgorithm::Noise;

    // Every maximum here is exclusive.
    int startOffset = 1;
    int randomStartOffsetMin = 2;
    int randomStartOffsetMax = 3;

    // The hill's top, and the ledges that break up its rings.
    int seedPieceLongSideMin = 3;
    int seedPieceLongSideMax = 6;
    int seedPieceShortSide = 2;
    int addTerracePieceCounterMin = 7;
    int addTerracePieceCounterMax = 9;
    int randomlyAddedTerracePieceMinLength = 2;
    int randomlyAddedTerracePieceMaxLength = 5;

    bool randomizeTerraceWidths = true; // Of the slope.

    float noiseSamplingScale = 0.1f;
    float noiseHeightMultiplier = 0.5f;
};

} // namespace qeld
