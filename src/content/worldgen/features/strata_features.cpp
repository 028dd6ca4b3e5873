/*
 * Places features that take up whole levels of the farm, and pyramids. Each Generate asks the
 * context for a random free box, passing a predicate for the features that block it, and writes
 * only once a box is found. Mushroom strata, pyramids and treasure maps also consult a controller
 * of the grid, for their grounds, to register the pyramid, or for the depth of the path. Without a
 * box, the strata return nullopt and the pyramid returns an empty list.
 */
#include "content/worldgen/features/strata_features.h"

#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "content/worldgen/features/body_features.h"
#include "content/worldgen/features/petrified_pumpkins_feature.h"
#include "content/worldgen/features/vein_features.h"
#include "engine/base/log.h"
#include "sim/grid/grid_manager.h"

#include <algorithm>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr int STRATUM_ATTEMPTS = 100;
constexpr int MIN_FARM_SIDE_FOR_STRATUM = 4;
constexpr int MIN_MUSHROOM_TYPES = 2;
constexpr int MIN_MUSHROOM_LEVELS = 2;
constexpr int MAP_MARGIN = 2;
constexpr int FARM_SIDE_PER_MARGIN_CELL = 4;

constexpr int PYRAMID_ATTEMPTS = 20;
constexpr int MIN_FARM_SIDE_FOR_PYRAMID = 6;
constexpr int PYRAMID_BASE_MIN = 5;
constexpr int PYRAMID_BASE_MAX = 29; // The tallest that fits a chunk.
constexpr int MIN_SIZE_TO_HALVE = 8;
constexpr int EROSION_AMOUNT_MIN = 3;
constexpr int EROSION_AMOUNT_MAX = 6;
constexpr int MAX_DIRT_CAP = 2;

// A stratum may run through these four kinds of feature; any other kind blocks it.
constexpr auto BLOCKS_STRATUM =
    &IsNoneOf<OreVeinFeature, HardPatchesFeature, QuartzVeinFeature, PetrifiedPumpkinsFeature>;
constexpr auto BLOCKS_TREASURE = &IsNoneOf<HardPatchesFeature, PetrifiedPumpkinsFeature>;
// The reverse of the two above: just these three kinds block a pyramid.
constexpr auto BLOCKS_PYRAMID = &IsAnyOf<TreasureMapFeature, SweeperStratumFeature, MushroomFeature>;

bool FarmReaches(const FeatureContext& context, int side) {
    return std::max(context.size.x, context.size.y) >= side;
}

// Draws 3 to 6 different columns of the base. Repeats are drawn again, which ends because the
// smallest base, 5 by 5, has 25 columns.
std::vector<Vec2i> ChooseErodedColumns(engine::Random& random, GridSquare base) {
    std::vector<Vec2i> columns;
    for (const int count = random.Next(EROSION_AMOUNT_MIN, EROSION_AMOUNT_MAX + 1);
         std::ssize(columns) < count;) {
        const Vec2i column = base.corner + Vec2i{random.Next(base.side), random.Next(base.side)};
        if (std::ranges::count(columns, column) == 0)
            columns.push_back(column);
    }
    return columns;
}

} // namespace

MushroomFeature::MushroomFeature(FeatureRow& row) : GroundFeature(row) {
    row.Require("probability", probability);
    row.ReadAtLeast("heightMin", heightMin, MIN_MUSHROOM_LEVELS);
    // Must come after heightMin has been read, because that value is the lower limit here.
    row.ReadAtLeast("heightMax", heightMax, heightMin);
    row.Check(heightMax <= GroundData::CHUNK_EXTENT, "heightMax", "must fit a chunk");
    row.Require("typesMax", typesMax);
}

std::optional<GroundFeature::Boxes> MushroomFeature::Generate(FeatureContext& context) const {
    const int height = context.random.Next(heightMin, heightMax + 1);
    const auto box = context.TryPlaceRandomly({context.size, height}, STRATUM_ATTEMPTS, BLOCKS_STRATUM);
    if (!box)
        return std::nullopt;

    // Asked for after the placement, so a failed attempt does not reach the controller.
    const auto grounds = context.grid.controllers.mushroom.GetNextStrataGrounds(box->min.z, box->max.z);
    // At least two types are needed, or the redraw loop below could never find a different ground.
    // The clamp in turn needs the controller to supply at least two grounds.
    const int types = std::clamp(typesMax, MIN_MUSHROOM_TYPES, static_cast<int>(grounds.size()));
    const std::vector<Vec2i> cells = CellsByColumn(context.size);
    // Depth is the outer loop so that the level above is complete when a tile looks at it.
    for (int depth = box->min.z; depth < box->max.z; ++depth) {
        for (Vec2i cell : cells) {
            // The first level has nothing to differ from, so its first draw is accepted.
            const GroundSO* above =
                depth > box->min.z ? context.chunk.GroundAt({cell, depth - 1}).groundSo : nullptr;
            const GroundSO* color = above;
            // Draws until the ground differs from the tile above. With two types the column
            // strictly alternates.
            while (color == above)
                color = &grounds[static_cast<std::size_t>(context.random.Next(types))];
            context.Write({cell, depth}, *color);
        }
    }
    return Boxes{*box};
}

PyramidFeature::PyramidFeature(FeatureRow& row)
    : GroundFeature(row),
      ground(row.RequireGround("ground")),
      pyramidFoundationGround(row.RequireGround("pyramidFoundationGround")),
      dirt(row.FixedGround("dirt")) {
    row.Read("probability", probability);
}

float PyramidFeature::GetProbability(const FeatureContext& context) const {
    return FarmReaches(context, MIN_FARM_SIDE_FOR_PYRAMID) ? probability : 0;
}

std::optional<GroundFeature::Boxes> PyramidFeature::Generate(FeatureContext& context) const {
    // The largest odd side that fits the farm's x size: 16 gives 15, and 15 stays 15.
    int maxSize = context.size.x % 2 == 1 ? context.size.x : context.size.x - 1;
    // Each failure roughly halves the limit. From 15, the sides drawn are 5 to 15; then the limit
    // is 8, for 5 or 7; then it is 5, for 5 alone.
    for (; maxSize >= PYRAMID_BASE_MIN; maxSize = maxSize / 2 + 1) {
        // An even number added to 5 keeps the side odd.
        const int side = PYRAMID_BASE_MIN + 2 * context.random.Next((maxSize - PYRAMID_BASE_MIN) / 2 + 1);
        // Side 7 takes 7 / 2 + 2 = 5 levels, the lowest of which is the foundation.
        const Vec3i withFoundation(side, side, side / 2 + 2);
        // A side above 29 is not tried at all and counts as a failure, so the loop goes on with a
        // smaller limit.
        const auto box = side <= PYRAMID_BASE_MAX
                             ? context.TryPlaceRandomly(withFoundation, PYRAMID_ATTEMPTS, BLOCKS_PYRAMID)
                             : std::nullopt;
        if (box) {
            // The box's end is exclusive: max.z - 1 is the foundation and max.z - 2 the lowest
            // level of the body.
            Build(context, {{box->min, side}, box->max.z - 2});
            return Boxes{*box};
        }
        if (maxSize < MIN_SIZE_TO_HALVE)
            break;
    }
    return Boxes{};
}

void PyramidFeature::Build(FeatureContext& context, const Pyramid& pyramid) const {
    context.grid.controllers.pyramid.AddPyramid(pyramid);
    const std::vector<Vec2i> eroded = ChooseErodedColumns(context.random, pyramid.base);
    for (Vec2i cell : pyramid.base.Cells()) {
        context.Write({cell, pyramid.baseDepth + 1}, pyramidFoundationGround);
        const int height = pyramid.HeightAt(cell);
        // An eroded column has no body, so dirt fills it up to its full height and cap.
        const int bodyHeight = std::ranges::count(eroded, cell) > 0 ? 0 : height;
        const int cappedHeight = height + context.random.Next(1, MAX_DIRT_CAP + 1);
        // Counts upwards from the base and stops at the chunk's top. With height 3 and a cap of 2,
        // i from 0 to 2 is body and 3 to 4 is dirt; in an eroded column all five are dirt.
        for (int i = 0; i < cappedHeight && pyramid.baseDepth - i >= context.top; ++i) {
            const auto block =
                i < bodyHeight ? GroundData::Ground::Of(ground) : GroundData::Ground{&dirt, 1, 1};
            context.Write({cell, pyramid.baseDepth - i}, block);
        }
    }
}

SweeperStratumFeature::SweeperStratumFeature(FeatureRow& row)
    : GroundFeature(row),
      topGround(row.RequireGround("topGround")),
      bottomGround(row.RequireGround("bottomGround")) {
    row.Require("probability", probability);
}

float SweeperStratumFeature::GetProbability(const FeatureContext& context) const {
    return FarmReaches(context, MIN_FARM_SIDE_FOR_STRATUM) ? probability : 0;
}

std::optional<GroundFeature::Boxes> SweeperStratumFeature::Generate(FeatureContext& context) const {
    const auto box = context.TryPlaceRandomly({context.size, 2}, STRATUM_ATTEMPTS, BLOCKS_STRATUM);
    if (!box)
        return std::nullopt;
    // The box is as wide as the farm, so its two levels can be filled as whole layers.
    context.Fill(context.Layers(box->min.z, box->min.z + 1), topGround);
    context.Fill(context.Layers(box->min.z + 1, box->max.z), bottomGround);
    return Boxes{*box};
}

TreasureMapFeature::TreasureMapFeature(FeatureRow& row)
    : GroundFeature(row),
      strataGround(row.RequireGround("strataGround")),
      mapGround(row.RequireGround("mapGround")) {
    row.Require("probability", probability);
}

float TreasureMapFeature::GetProbability(const FeatureContext& context) const {
    return FarmReaches(context, MIN_FARM_SIDE_FOR_STRATUM) ? probability : 0;
}

std::optional<GroundFeature::Boxes> TreasureMapFeature::Generate(FeatureContext& context) const {
    const int pathDepth =
        std::min(context.grid.controllers.treasureMap.CurrentPathDepth(), GroundData::CHUNK_EXTENT);
    // Reserves the stratum, the map's level and the levels below for the path. A path depth of 5
    // takes 7 levels, of which just the first two are written to.
    const auto box =
        context.TryPlaceRandomly({context.size, pathDepth + 2}, STRATUM_ATTEMPTS, BLOCKS_TREASURE);
    if (!box) {
        engine::LogInfo("found no fit for treasure map");
        return std::nullopt;
    }
    context.Fill(context.Layers(box->min.z, box->min.z + 1), strataGround);
    // Keeps the map off the farm's border where there is room, separately for each axis: a side of
    // 3 gives no margin, 4 gives 1, and 8 or more gives 2. On a side of 10 the map lands on 2 to
    // 7.
    const Vec2i margin = glm::min(context.size / FARM_SIDE_PER_MARGIN_CELL, MAP_MARGIN);
    const Vec3i map{context.random.Next(margin.x, context.size.x - margin.x),
                    context.random.Next(margin.y, context.size.y - margin.y), box->min.z + 1};
    context.Write(map, mapGround);
    // The second box is the map's single tile, which lies inside the first.
    return Boxes{*box, BoundingBoxInt::FromPoint(map)};
}

} // namespace qeld
