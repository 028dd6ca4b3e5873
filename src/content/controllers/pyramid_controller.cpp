/*
 * Keeps a list of buried pyramids and turns one into a reward once its shape is whole again.
 * ClearPyramidIfComplete drives it: the block's ground gives the material, its position gives the
 * known pyramid, and a scan of the columns decides. A complete pyramid leaves the list first, then
 * its ground is cleared, and only then does the sunflower go onto the centre cell. Depth grows
 * downwards, so the top of a column has a smaller z than its base.
 */
#include "content/controllers/pyramid_controller.h"

#include "content/catalogue/ground_so.h"
#include "content/entities/crops/sunflower.h"
#include "content/feedback.h"
#include "content/level_factor.h"
#include "core/design_constants.h"
#include "sim/farm.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

using engine::Vec2;
using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr double YIELD_PER_BASE_CELL = 0.25;
constexpr int MAX_PYRAMID_SIDE = 29;

// Integer division lands on the middle cell for an odd side: a corner at 10 with a side of 5 gives
// 12.
Vec2i CenterOf(const Pyramid& pyramid) {
    return pyramid.base.corner + pyramid.base.side / 2;
}

// The top blocks burst in a wave that spreads from the centre.
void ShowColumnPop(ISimRunner& runner, const Pyramid& pyramid, Vec2i cell) {
    const auto& vfx = DesignConstants::Inst()->vfx;
    const Vec2 offset(cell - CenterOf(pyramid));
    const float distance = glm::length(offset);
    // The centre cell has no direction and a distance of 0 to divide by, so its block gets no
    // sideways speed.
    const Vec2 outward = distance > 0 ? offset / distance * vfx.pyramidPopEffectVelocityHorizontal : Vec2(0);
    runner.DelayedPopBlockEffect({cell, pyramid.baseDepth - pyramid.HeightAt(cell) + 1},
                                 vfx.pyramidRevealDelayPerBlock * distance,
                                 {-outward.x, outward.y, vfx.pyramidPopEffectVelocityZ});
}

} // namespace

// The nearest rim decides. With a side of 5, a corner cell is 0 steps from it and holds 1 block;
// the centre is 2 steps away and holds 3.
int Pyramid::HeightAt(Vec2i cell) const {
    const Vec2i toRim = glm::min(cell - base.corner, base.Last() - cell);
    return std::min(toRim.x, toRim.y) + 1;
}

bool Pyramid::Contains(Vec3i block) const {
    return base.Contains(block) && block.z <= baseDepth && block.z > baseDepth - HeightAt(block);
}

void PyramidController::ClearOldPyramids() {
    if (pyramids.empty())
        return;
    // The shallowest column decides: a pyramid with its base at depth 10 stays while some column
    // is still at 11 and goes once all have reached 12.
    const int minDepth = std::ranges::min(grid.Cells(), {}, &GridManager::Cell::depth).depth;
    std::erase_if(pyramids, [&](const Pyramid& pyramid) { return pyramid.baseDepth + 1 < minDepth; });
}

bool PyramidController::ClearPyramidIfComplete(Vec3i block) {
    const std::optional<RestoredPyramidType> type = TypeOf(KindAt(block));
    // Points into the list, so nothing may add or erase pyramids between this lookup and the copy
    // that ClearPyramid takes.
    const Pyramid* found = GetPyramidAtPos(block);
    if (!type || !found || !IsPyramidComplete(*found, *type))
        return false;
    ClearPyramid(*found, *type);
    return true;
}

const Pyramid* PyramidController::GetPyramidAtPos(Vec3i block) const {
    const auto found =
        std::ranges::find_if(pyramids, [&](const Pyramid& pyramid) { return pyramid.Contains(block); });
    return found == pyramids.end() ? nullptr : &*found;
}

std::optional<PyramidController::RestoredPyramidType> PyramidController::TypeOf(const GroundSO& ground) {
    const std::string& name = ground.objectName;
    if (name == "sand")
        return RestoredPyramidType::Sand;
    if (name == "block_red" || name == "block_green" || name == "block_blue")
        return RestoredPyramidType::Color;
    return std::nullopt;
}

void PyramidController::ClearPyramid(const Pyramid& restored, RestoredPyramidType type) {
    // The parameter refers to an element of the list, so it is copied before the erase. Matching
    // by address removes that one entry, even if another has equal values.
    const Pyramid pyramid = restored;
    std::erase_if(pyramids, [&](const Pyramid& known) { return &known == &restored; });
    Crumble(pyramid);
    Reward(pyramid, type);
}

// Reads the store directly: generating a chunk here could change the list of pyramids.
bool PyramidController::IsPyramidComplete(const Pyramid& pyramid, RestoredPyramidType type) const {
    const GroundData& store = grid.groundData;
    return std::ranges::all_of(pyramid.base.Cells(), [&](Vec2i cell) {
        const int aboveTop = pyramid.baseDepth - pyramid.HeightAt(cell);
        for (Vec3i block(cell, pyramid.baseDepth); block.z > aboveTop; --block.z) {
            if (!store.IsBlockPresent(block) || TypeOf(*store.GroundAt(block).groundSo) != type)
                return false;
        }
        // With a base at 10 and a height of 3, blocks 10, 9 and 8 must be there and 7 must not.
        return !store.IsBlockPresent({cell, aboveTop});
    });
}

void PyramidController::Crumble(const Pyramid& pyramid) {
    for (Vec2i cell : pyramid.base.Cells()) {
        grid.ClearGround(cell, pyramid.baseDepth + 1, false);
        if (grid.sim.simRunner)
            ShowColumnPop(*grid.sim.simRunner, pyramid, cell);
    }
    PlaySound(grid.sim, SoundEffectType::PyramidCompleted, CenterOf(pyramid));
}

void PyramidController::Reward(const Pyramid& pyramid, RestoredPyramidType type) {
    const int side = pyramid.base.side;
    // A side of 5 gives 25 * 0.25 = 6.25 before the level factor, and 2 rings below the top.
    const double yield = side * side * YIELD_PER_BASE_CELL * LevelFactor(grid.farm.NumUnlocked("pyramid"));
    const int ringsBelowTop = side / 2;
    auto& flower = dynamic_cast<Sunflower&>(*grid.SetEntity(CenterOf(pyramid), "sunflower"));
    flower.BecomePyramidFlower(yield, static_cast<float>(ringsBelowTop));
    if (side >= MAX_PYRAMID_SIDE)
        grid.sim.UnlockAchievement("RESTORE_MAX_PYRAMID");
    if (type == RestoredPyramidType::Color)
        grid.sim.UnlockAchievement("RESTORE_COLOR_PYRAMID");
}

} // namespace qeld
