/*
 * Runs the mushroom blocks: a block pushed onto another of its type is cleared together with it
 * and pays items. Strata take slots in turn, and the slot number is also the stratum index in the
 * grounds handed out, which is how a match finds its stratum again. Each stratum's mushrooms are
 * counted once, and the matches are measured against that total for an achievement.
 */
#include "content/controllers/mushroom_controller.h"

#include "content/catalogue/resource_manager.h"
#include "content/feedback.h"
#include "content/level_factor.h"
#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "sim/farm.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

namespace qeld {

using engine::Vec3i;

namespace {

constexpr float OPTIMAL_PERCENT = 95;

const MushroomGroundSO* AsMushroom(const GroundSO* ground) {
    // Null for a null pointer as well as for any other ground.
    return dynamic_cast<const MushroomGroundSO*>(ground);
}

} // namespace

std::span<const MushroomGroundSO> MushroomController::GetNextStrataGrounds(int minDepth, int maxDepth) {
    const std::size_t slot = nextStrataIndex;
    // After the last slot comes 0 again, so a stratum still held there loses its counts, with a
    // warning.
    nextStrataIndex = (slot + 1) % strata.size();
    if (strata[slot])
        engine::LogWarning("MushroomController: Overwriting stratum with index {}", slot);
    strata[slot] = Stratum{minDepth, maxDepth, std::nullopt};
    return ResourceManager::GetGroundVariants().mushrooms[slot];
}

void MushroomController::OnChunksAddedOrRemoved(int startDepth, int endDepth) {
    for (std::optional<Stratum>& stratum : strata) {
        if (!stratum)
            continue;
        // maxDepth is exclusive. A stratum from 10 to 20 is dropped once the loaded levels start
        // at 20 or end at 9, but kept when they end at 10, right above it.
        if (startDepth >= stratum->maxDepth || endDepth < stratum->minDepth)
            stratum.reset();
        else if (!stratum->totalMushrooms)
            stratum->totalMushrooms = CountMushrooms(*stratum);
    }
}

// Reads the store directly, so that no chunk is generated while the strata are being walked.
int MushroomController::CountMushrooms(const Stratum& stratum) const {
    int count = 0;
    for (int depth = stratum.minDepth; depth < stratum.maxDepth; ++depth) {
        // Goes by the ground alone and does not ask whether the block is still present.
        for (const GridManager::Cell& cell : grid.Cells())
            count += AsMushroom(grid.groundData.GroundAt({cell.pos, depth}).groundSo) != nullptr;
    }
    return count;
}

Value MushroomController::Measure(Vec3i pos) {
    const MushroomGroundSO* mushroom = AsMushroom(&KindAt(pos));
    return mushroom ? Value::Number(mushroom->mushroomType) : Value::None();
}

ItemBlock MushroomController::GetHoveredTooltip(std::u16string& text) const {
    text += Localizer::Localize("runtime_mushroom_tooltip") + u'\n';
    return GetYieldForMushroom();
}

// The tooltip and the payout both use this, so the amount shown is the amount paid.
ItemBlock MushroomController::GetYieldForMushroom() const {
    return {StringIds::GetItemId("mushroom"), LevelFactor(grid.farm.NumUnlocked("mushrooms"))};
}

bool MushroomController::OnAfterPush(Vec3i from, Vec3i to) {
    const MushroomGroundSO* upper = AsMushroom(&KindAt(to));
    if (!upper) {
        engine::LogError("MushroomController: Unexpected ground type at push destination ({})",
                         KindAt(to).objectName);
        return false;
    }
    // Depth grows with z, so this is the block underneath. Both pointers lead to shared ground
    // records and not to tiles, so they stay valid when a lookup generates a chunk or the pair is
    // cleared.
    const MushroomGroundSO* lower = AsMushroom(&KindAt(to + Vec3i(0, 0, 1)));
    if (!lower || lower->mushroomType != upper->mushroomType)
        return false;

    ShowMatch(from, to);
    grid.ClearGround(to, to.z + 2, false);
    grid.farm.CollectItems(GetYieldForMushroom(), GridManager::CellToLocal(to), {});
    CountMatch(*upper, *lower);
    return true;
}

void MushroomController::ShowMatch(Vec3i from, Vec3i to) const {
    // Without a runner there are no effects to show, but the sound is still requested.
    if (ISimRunner* runner = grid.sim.simRunner) {
        // A block that has to fall after its slide needs twice the time.
        const int lifetimeCount = from.z == to.z ? 1 : 2;
        runner->SlideAndPopBlockEffect(from, to, to.z, lifetimeCount);
        runner->SlideAndPopBlockEffect(to, to, to.z + 1, lifetimeCount);
    }
    PlaySound(grid.sim, SoundEffectType::DigMushroom, to);
}

void MushroomController::CountMatch(const MushroomGroundSO& upper, const MushroomGroundSO& lower) {
    // A match across two strata counts towards neither of them and has its own achievement.
    if (upper.mushroomStratumIndex != lower.mushroomStratumIndex) {
        grid.sim.UnlockAchievement("MUSHROOM_STARTUM_SKIP");
        return;
    }
    std::optional<Stratum>& stratum = strata.at(static_cast<std::size_t>(upper.mushroomStratumIndex));
    if (!stratum) {
        engine::LogError("MushroomController: Could not get startum for index {}",
                         upper.mushroomStratumIndex);
        return;
    }
    // A chunk that fills a gap in the store is not announced.
    if (!stratum->totalMushrooms)
        stratum->totalMushrooms = CountMushrooms(*stratum);
    // Both blocks of the pair belong to this stratum.
    stratum->matchedMushrooms += 2;
    const int total = *stratum->totalMushrooms;
    const float percent = static_cast<float>(stratum->matchedMushrooms * 100) / static_cast<float>(total);
    // Exactly 95 is not enough: of 40 mushrooms, 38 matched give 95 percent and miss it, while all
    // 40 earn it.
    if (percent > OPTIMAL_PERCENT)
        grid.sim.UnlockAchievement("MUSHROOM_STRATUM_OPTIMAL");
    engine::LogInfo("MushroomController: Matched {} of {} blocks ({:04.1f}%)", stratum->matchedMushrooms,
                    total, percent);
}

} // namespace qeld
