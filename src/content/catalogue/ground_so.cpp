/*
 * Works out what a ground yields, which controller runs it and how its block faces are decorated.
 * Decorations are drawn from a seed made of the position, so nothing has to be stored for a face
 * and the same arguments give the same look. Water only picks the mesh.
 */
#include "content/catalogue/ground_so.h"

#include "content/level_factor.h"
#include "core/localization/localizer.h"
#include "engine/base/math/random.h"
#include "sim/farm.h"

#include <algorithm>

namespace qeld {
namespace {

// Makes a little water show at once.
constexpr double WETNESS_HEAD_START = 0.1;
constexpr int QUARTER_TURNS = 4;
constexpr float QUARTER_TURN = 90;

// Order counts, as each part is added after a multiplication. Unsigned arithmetic lets large seeds
// wrap round, and negative coordinates become large positive numbers.
std::int64_t SeedOf(std::initializer_list<int> parts) {
    constexpr std::uint64_t MULTIPLIER = 0x100000001B3;
    std::uint64_t seed = 0;
    for (int part : parts)
        seed = seed * MULTIPLIER + static_cast<std::uint32_t>(part);
    return static_cast<std::int64_t>(seed);
}

} // namespace

// Splits wetness into wetCount + 1 equal bands. With 2 wet meshes, a volume of 0 gives 0.1 * 3, so
// 0; 0.3 gives 1.2, so 1; a full 1 gives 3, which is cut to 2. Without wet meshes the result is 0.
int GroundSO::GroundDecoration::WaterVariantIndex(double waterVolume) const {
    const int wetCount = static_cast<int>(wetMeshes.size());
    const double wetness = std::clamp(waterVolume + WETNESS_HEAD_START, 0.0, 1.0);
    return std::min(static_cast<int>(wetness * (wetCount + 1)), wetCount);
}

MeshId GroundSO::GroundDecoration::MeshForWaterVolume(double waterVolume) const {
    const int index = WaterVariantIndex(waterVolume);
    return index == 0 ? mesh : wetMeshes[static_cast<std::size_t>(index - 1)];
}

GridController* GroundSO::GetController(GridManager& grid) const {
    return controller.empty() ? nullptr : &grid.controllers.Get(controller);
}

ItemBlock GroundSO::GetDrops(const Farm& farm) const {
    // A negative id means that the ground drops nothing.
    if (dropItemId < 0)
        return {};
    const int level = farm.NumUnlocked(yieldUpgradeName);
    return {dropItemId,
            dropAmount * (yieldUpgradeName == "ore_boost" ? BoostFactor(level) : LevelFactor(level))};
}

std::u16string GroundSO::GetDescription() const {
    return Localizer::Localize(description);
}

std::optional<GroundSO::SampledDecoration>
GroundSO::SampleDecoration(int x, int y, int depth, FaceDirection side, double waterVolume) const {
    // The first decoration that passes wins. With two at probability 0.5, the second appears on
    // about a quarter of the faces.
    for (int i = 0; i < std::ssize(decorations); ++i) {
        const GroundDecoration& decoration = decorations[static_cast<std::size_t>(i)];
        if (!(side == FaceDirection::Top ? decoration.top : decoration.sides) ||
            !decoration.MatchesFace(side))
            continue;
        // The index gives each decoration its own draw, so reordering the list changes existing
        // looks. Water is left out, or decorations would jump as it rises.
        engine::Random random(SeedOf({x, y, depth, static_cast<int>(side), i}));
        if (random.NextDouble() >= decoration.probability)
            continue;
        const float rotation = decoration.randomRotation
                                   ? QUARTER_TURN * static_cast<float>(random.Next(QUARTER_TURNS))
                                   : decoration.fixedRotation;
        return SampledDecoration{decoration.MeshForWaterVolume(waterVolume), rotation};
    }
    return std::nullopt;
}

// Compares variants without sampling, so it can be true for a face that shows no decoration.
bool GroundSO::CrossesWaterDecorationThreshold(double oldWaterVolume, double newWaterVolume) const {
    return std::ranges::any_of(decorations, [&](const GroundDecoration& decoration) {
        return decoration.top &&
               decoration.WaterVariantIndex(oldWaterVolume) != decoration.WaterVariantIndex(newWaterVolume);
    });
}

} // namespace qeld
