/*
 * Creates a ground feature from a data row by looking up the row's class name in a fixed table and
 * calling the reader stored there. The reader passes the same row on to the feature's constructor,
 * which takes its own fields from it.
 */
#include "content/worldgen/feature_classes.h"

#include "content/worldgen/features/body_features.h"
#include "content/worldgen/features/clay_feature.h"
#include "content/worldgen/features/layered_ground_gen_feature.h"
#include "content/worldgen/features/petrified_pumpkins_feature.h"
#include "content/worldgen/features/simple_features.h"
#include "content/worldgen/features/soils_feature.h"
#include "content/worldgen/features/strata_features.h"
#include "content/worldgen/features/vein_features.h"

namespace qeld {
namespace {

struct FeatureClass {
    std::string_view name;
    std::unique_ptr<GroundFeature> (*read)(FeatureRow&);
};

// Gives all constructors one function signature, so that their addresses fit in the table. It
// compiles only for classes that can be constructed from a FeatureRow.
template <class T>
std::unique_ptr<GroundFeature> Read(FeatureRow& row) {
    return std::make_unique<T>(row);
}

// The strings are matched exactly against the data, so renaming one also means changing the rows
// that use it.
constexpr FeatureClass CLASSES[]{
    {"BlockFeature", &Read<BlockFeature>},
    {"FullSizeFeature", &Read<FullSizeFeature>},
    {"LayeredGroundGenFeature", &Read<LayeredGroundGenFeature>},
    {"HardPatchesFeature", &Read<HardPatchesFeature>},
    {"AdditiveStabilityNoiseFeature", &Read<AdditiveStabilityNoiseFeature>},
    {"ClayFeature", &Read<ClayFeature>},
    {"SpecialSoilsFeature", &Read<SpecialSoilsFeature>},
    {"OreVeinFeature", &Read<OreVeinFeature>},
    {"CoalFeature", &Read<CoalFeature>},
    {"QuartzVeinFeature", &Read<QuartzVeinFeature>},
    {"MushroomFeature", &Read<MushroomFeature>},
    {"PyramidFeature", &Read<PyramidFeature>},
    {"SweeperStratumFeature", &Read<SweeperStratumFeature>},
    {"TreasureMapFeature", &Read<TreasureMapFeature>},
    {"PetrifiedPumpkinsFeature", &Read<PetrifiedPumpkinsFeature>},
};

} // namespace

std::unique_ptr<GroundFeature> CreateFeature(FeatureRow& row) {
    std::string className;
    row.Require("className", className);
    const auto* found = std::ranges::find(CLASSES, className, &FeatureClass::name);
    // The next line relies on a failed check not returning, because `found` would then point past
    // the table.
    row.Check(found != std::end(CLASSES), "className", "is no feature class");
    return found->read(row);
}

} // namespace qeld
