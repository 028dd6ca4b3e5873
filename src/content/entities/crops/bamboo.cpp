/*
 * Grows a column stage by stage and cuts it at a drone's flight height. Ripening, or a drone
 * leaving a ripe plant, tries to add one stage and restart growth, unless a drone or the next
 * flower stands in the way. OnRestart fixes the flower heights, and a cut picks which of them
 * halts growth next.
 */
#include "content/entities/crops/bamboo.h"

#include "content/feedback.h"
#include "engine/base/math/noise.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

using engine::Vec3;

namespace {

constexpr int NO_DRONE = -1;
constexpr int FLOWER_RANGE_MIN = 2;
constexpr int FLOWER_RANGE_MAX = 5; // Exclusive.
constexpr int MIN_FLOWER_GAP = 3;
constexpr double NOISE_OFFSET = 97;
constexpr int MAX_FALLING_EFFECTS = 3;

} // namespace

void Bamboo::OnRestart() {
    // The noise makes whole patches of the farm grow taller.
    const double noise =
        engine::SimplexNoise(Grid().bambooNoise, pos3.x / 2.0 + NOISE_OFFSET, pos3.y / 2.0 + NOISE_OFFSET);
    // 0 or 1 for noise from -1 to 1. With 1, draws of 2, 4 and 3 give gaps of 3, 5 and 4 and so
    // flowers at 4, 9 and 13.
    const int extra = static_cast<int>(std::nearbyint(noise / 2 + 0.5));
    for (std::size_t i = 0; i < FLOWERS; ++i) {
        const int gap = sim.randomBamboo.Next(FLOWER_RANGE_MIN, FLOWER_RANGE_MAX) + extra;
        flowerLocations[i] = i == 0 ? gap + 1 : flowerLocations[i - 1] + std::max(gap, MIN_FLOWER_GAP);
    }
    Growable::OnRestart();
}

void Bamboo::OnFullyGrown() {
    TryGrowOneStage(NO_DRONE);
}

// Retries a stage that a drone held up. The leaving drone is left out of the test, as it may still
// be listed at this cell.
void Bamboo::OnDroneLeft(int droneId) {
    if (Harvestable())
        TryGrowOneStage(droneId);
}

void Bamboo::TryGrowOneStage(int ignoreDroneId) {
    if (AnyDronesBlockingGrowth(ignoreDroneId) || height >= flowerLocations.back() ||
        height == NextFlowerHeight())
        return;
    ++height;
    RestartGrowth();
}

// A drone at the present height blocks too, because the new stage would rise above it: at height
// 5, drones at 6 or more leave room.
bool Bamboo::AnyDronesBlockingGrowth(int exceptId) const {
    return std::ranges::any_of(sim.farm->drones, [&](const auto& drone) {
        return drone && drone->droneId != exceptId && drone->pos == Pos() && drone->fleightHeight <= height;
    });
}

void Bamboo::CutToHeight(int newHeight, bool collectDrops) {
    if (newHeight >= height)
        return;
    // Effects and drops need the old height, so it changes last. Removal leaves it unchanged, as
    // Harvest still reads it to pay for the whole plant.
    PlaySound(sim, SoundEffectType::HarvestBamboo, Pos());
    ShowFallingStages(newHeight);
    if (collectDrops)
        sim.farm->CollectItems(GetDrops(height - newHeight), LocalPosition(), {});
    if (newHeight == 0) {
        Grid().RemoveEntity(Pos(), true);
        return;
    }
    ChooseNextFlower(newHeight);
    height = newHeight;
    Instagrow();
}

void Bamboo::ShowFallingStages(int newHeight) const {
    // Cutting 9 stages to the ground shows stages 0, 3 and 6; cutting one shows just that one.
    const double spacing = std::sqrt(height - newHeight);
    for (int shown = 0; shown < MAX_FALLING_EFFECTS; ++shown) {
        const int stage = static_cast<int>(std::ceil(newHeight + shown * spacing));
        if (stage < height)
            PlayEffect(sim, {.effect = VFXType::falling_bamboo, .localPos = StagePosition(stage)});
    }
}

void Bamboo::ChooseNextFlower(int newHeight) {
    // With flowers at 4, 9 and 13 and a height of 9, a cut to 8 moves on to 13, a cut to 5 leaves
    // 9 to regrow, and a cut to 3 brings back 4. After the last flower the index stays on it.
    const bool cutOnlyTheFlower = newHeight >= NextFlowerHeight() - 1;
    const auto firstAbove = std::ranges::upper_bound(flowerLocations, newHeight) - flowerLocations.begin();
    const std::size_t next =
        cutOnlyTheFlower ? indexOfNextGrownFlower + 1 : static_cast<std::size_t>(firstAbove);
    indexOfNextGrownFlower = std::min(next, FLOWERS - 1);
}

HarvestResult Bamboo::Harvest() {
    CutToHeight(0, false);
    HarvestEffects(HasCompanion());
    return {Harvestable() ? GetDrops(height) : ItemBlock(), {}};
}

ItemBlock Bamboo::GetDrops(int numCut) const {
    return DropsOf(objectSO->dropAmount * YieldFactor() * numCut * numCut);
}

Vec3 Bamboo::StagePosition(int stage) const {
    return Grid().CellToLocal(Pos()) + Vec3(0, 0, stage);
}

void Bamboo::GetMeshes(std::vector<MeshInstance>& output) const {
    const std::vector<MeshId>& meshes = objectSO->meshes;
    for (int stage = 0; stage < height; ++stage) {
        const bool isFlower = stage + 1 == NextFlowerHeight();
        // Stem meshes end at size() - 2, so the list needs at least two entries.
        const MeshId mesh =
            isFlower ? meshes.back() : meshes[std::min<std::size_t>(stage, meshes.size() - 2)];
        const Vec3 scale = stage + 1 == height ? scaling.At(sim.CurrentTime()) : Vec3(1);
        output.push_back({mesh, Transform(StagePosition(stage), Orientation(), scale)});
    }
}

} // namespace qeld
