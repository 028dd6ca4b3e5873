/*
 * Keeps a sunflower's petal count in the farm's tally from its restart until it is freed, and
 * judges from that tally whether a harvest earns the eightfold bonus. Harvest settles the bonus
 * first and leaves it in getBoost, from which the base class's Harvest then takes the yield
 * through GetHarvestYield.
 */
#include "content/entities/crops/sunflower.h"

#include "content/feedback.h"
#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

#include <utility>

namespace qeld {
namespace {

constexpr double BONUS_FACTOR = 8;
constexpr float PYRAMID_FLOWER_SCALE = 0.8f;

} // namespace

void Sunflower::OnRestart() {
    Growable::OnRestart();
    number = sim.randomSunflower.Next(SunflowerTally::MIN_PETALS, SunflowerTally::MAX_PETALS + 1);
    Grid().sunflowers.Add(number);
    isTallied = true;
}

void Sunflower::OnFree() {
    Growable::OnFree();
    // The flag allows one removal for each Add, so a second call cannot take another flower off
    // the count.
    if (std::exchange(isTallied, false))
        Grid().sunflowers.Remove(number);
}

void Sunflower::BecomePyramidFlower(double yield, float sizeMultiplier) {
    pyramidYieldOverride = yield;
    pyramidSizeMultiplier = sizeMultiplier;
    Instagrow();
}

ItemBlock Sunflower::GetYield() const {
    return YieldWith(Grid().sunflowers.EarnsBonus(number));
}

ItemBlock Sunflower::YieldWith(bool boost) const {
    if (pyramidYieldOverride)
        return YieldAt(*pyramidYieldOverride);
    return YieldAt(YieldFactor() * (boost ? BONUS_FACTOR : 1));
}

HarvestResult Sunflower::Harvest() {
    const bool correct = Grid().sunflowers.EarnsBonus(number);
    // Stores whether this choice is wrong and reads whether the last one was: after a wrong
    // harvest, the first right one gives no bonus and the second does.
    const bool spoiled = std::exchange(Grid().hadIncorrectSunflowerHarvest, !correct);
    getBoost = correct && !spoiled;
    if (getBoost)
        PlayEffect(sim, {.effect = VFXType::stars, .localPos = LocalPosition()});
    if (WasSpawnedFromPyramid())
        sim.IncrementAchievementStat("total_pyramid", 1);
    return Growable::Harvest();
}

void Sunflower::GetMeshes(std::vector<MeshInstance>& output) const {
    if (WasSpawnedFromPyramid()) {
        const engine::Vec3 scale(PYRAMID_FLOWER_SCALE * pyramidSizeMultiplier);
        output.push_back({objectSO->meshes.back(), glm::scale(GetTransform(), scale)});
    } else {
        // 7 petals take mesh 0 and 15 take mesh 8.
        output.push_back({objectSO->meshes.at(number - SunflowerTally::MIN_PETALS), GetTransform()});
    }
    AddGooOnCell(output);
}

} // namespace qeld
