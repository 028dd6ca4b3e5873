/*
 * Runs a mine puzzle on a layer of crates whose counters lie one block deeper. The first crate dug
 * at a depth makes GeneratePuzzle set out the mines, and the result stays in `strata` under that
 * depth until the puzzle ends or its chunk goes. OnDig acts while the dug block is still there;
 * OnAfterDig looks back at the block just removed. Which crates are mines is held in the ground
 * itself, while the stored data holds the mine counts around each cell and the progress. Both
 * endings go through ClearAndScorePuzzle.
 */
#include "content/controllers/sweeper_controller.h"

#include "content/catalogue/ground_variants.h"
#include "content/catalogue/resource_manager.h"
#include "content/entities/dynamite.h"
#include "content/feedback.h"
#include "content/grid_square.h"
#include "content/level_factor.h"
#include "engine/base/log.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>
#include <queue>
#include <ranges>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr std::string_view SPAWN_ENTITY_NAME = "dynamite";
constexpr std::string_view GROUND_ORE_NAME = "dynamite";
constexpr std::string_view GROUND_COUNTER_NAME = "soot";
constexpr std::string_view UPGRADE_NAME = "dynamite";

// The share of mines rises with depth between these two.
struct MineRatioAt {
    int depth;
    float ratio;
};
constexpr MineRatioAt MINE_RATIO_MIN{20, 0.1f};
constexpr MineRatioAt MINE_RATIO_MAX{600, 0.17f};

// Caps the random tries for one mine, so that a farm with no free cell left, such as 3 by 3 with
// its centre dug first, does not loop forever.
constexpr int ATTEMPTS_PER_MINE = 100;
constexpr int LARGEST_FARM_SIDE = 32;

bool IsCrate(const GroundSO& ground) {
    return ground.objectName == GROUND_ORE_NAME;
}

auto NeighborsInside(const GridManager& grid, Vec2i pos) {
    return Neighboring8Positions(pos) |
           std::views::filter([&grid](Vec2i cell) { return grid.IsWithinBounds(cell); });
}

} // namespace

// Duds carry the same name as mines and differ only in which ground object they are, hence the
// comparison of addresses.
bool SweeperController::IsMine(const GroundSO& ground) {
    return IsCrate(ground) && &ground != &ResourceManager::GetGroundVariants().oreDud;
}

bool SweeperController::IsCounter(const GroundSO& ground) {
    return ground.objectName == GROUND_COUNTER_NAME;
}

void SweeperController::OnChunksAddedOrRemoved(int startDepth, int endDepth) {
    std::erase_if(strata,
                  [&](const auto& entry) { return entry.first < startDepth || entry.first > endDepth; });
}

Value SweeperController::Measure(Vec3i pos) {
    if (!IsCounter(KindAt(pos)))
        return Value::None();
    // Puzzles are filed under the crates' depth, one less than the counter's.
    const auto found = strata.find(pos.z - 1);
    return found == strata.end() ? Value::None() : Value::Number(found->second->MinesAround(pos));
}

void SweeperController::OnDig(Drone& /*drone*/, Vec2i dugPosition) {
    const Vec3i block = grid.CellAt(dugPosition).TopBlock();
    if (IsCounter(KindAt(block)) && strata.contains(block.z - 1)) {
        ClearAndScorePuzzle(dugPosition, block.z - 1, true);
        return;
    }
    if (!IsCrate(KindAt(block)))
        return;

    // The dug block's kind is read again below because generating changes it: the first dig is
    // then a dud. The local pointer also keeps the data alive when RevealDud ends the puzzle and
    // erases its entry.
    const auto data = strata.contains(block.z) ? strata.at(block.z) : GeneratePuzzle(dugPosition, block.z);
    strata[block.z] = data;
    if (IsMine(KindAt(block)))
        PlaySound(grid.sim, SoundEffectType::DigIntoSweeperMine, dugPosition);
    else
        RevealDud(*data, dugPosition);
}

void SweeperController::OnAfterDig(Drone& /*drone*/, Vec2i dugPosition) {
    // The dig has moved the surface down, so the removed crate is at depth - 1, where its kind can
    // still be read.
    if (IsMine(KindAt({dugPosition, grid.CellAt(dugPosition).depth - 1})))
        grid.SetEntity(dugPosition, SPAWN_ENTITY_NAME);
}

float SweeperController::GetMineRatio(int depth) const {
    if (grid.sim.leaderboardType == LeaderboardType::farm_resources)
        return (MINE_RATIO_MIN.ratio + MINE_RATIO_MAX.ratio) / 2;
    // Halfway, at depth 310, progress is 290 / 580 = 0.5 and the ratio 0.135. Depths outside 20 to
    // 600 are clamped to the nearer end.
    const float progress =
        static_cast<float>(depth - MINE_RATIO_MIN.depth) / (MINE_RATIO_MAX.depth - MINE_RATIO_MIN.depth);
    return std::lerp(MINE_RATIO_MIN.ratio, MINE_RATIO_MAX.ratio, std::clamp(progress, 0.0f, 1.0f));
}

double SweeperController::GetYieldFactor() const {
    return LevelFactor(grid.farm.NumUnlocked(UPGRADE_NAME));
}

const GroundSO& SweeperController::GetCounterGround(int count) {
    return ResourceManager::GetGroundVariants().counterGrounds.at(count);
}

std::shared_ptr<SweeperController::StratumData> SweeperController::GeneratePuzzle(Vec2i digPos, int depth) {
    const Vec2i size = grid.WorldSize();
    const int cellCount = size.x * size.y;
    // A 32 by 32 farm at ratio 0.1 aims for 102 mines, rounded from 102.4. The floor of 1 keeps a
    // tiny farm from aiming for none.
    const int target =
        std::max(1, static_cast<int>(std::nearbyint(GetMineRatio(depth) * static_cast<float>(cellCount))));
    auto data =
        std::make_shared<StratumData>(StratumData{depth, size.x, std::vector<int>(cellCount), target});

    // All crates become duds first, since until then each counts as a mine and tryPlaceMine would
    // refuse every cell.
    for (const GridManager::Cell& cell : grid.Cells())
        ChangeKind({cell.pos, depth}, ResourceManager::GetGroundVariants().oreDud);

    const auto tryPlaceMine = [&] {
        const int x = grid.sim.randomWorldGen.Next(0, size.x);
        const int y = grid.sim.randomWorldGen.Next(0, size.y);
        // Keeping mines off the first dig and its neighbours makes its count 0, so RevealDud opens
        // a region around it.
        const bool isBesideFirstDig = std::abs(x - digPos.x) <= 1 && std::abs(y - digPos.y) <= 1;
        if (isBesideFirstDig || IsMine(KindAt({x, y, depth})))
            return false;
        ChangeKind({x, y, depth}, *ResourceManager::GetGround(GROUND_ORE_NAME));
        for (Vec2i neighbor : NeighborsInside(grid, {x, y}))
            ++data->MinesAround(neighbor);
        return true;
    };
    for (int mine = 0; mine < target; ++mine) {
        for (int attempt = 0; attempt < ATTEMPTS_PER_MINE; ++attempt) {
            if (tryPlaceMine())
                break;
        }
    }
    return data;
}

void SweeperController::RevealDud(StratumData& data, Vec2i pos) {
    const Vec3i block(pos, data.depth);
    // The dig removes it only later, and the counters must already see it gone.
    grid.SetBlockPresent(block, false);
    if (GetAndApplyMineCount(data, pos) == 0)
        UncoverZeroRegion(data, pos);

    PlaySound(grid.sim, SoundEffectType::CorrectSweeperReveal, pos);
    Pay(1, block);
    // With 1024 cells and an aim of 102 mines, the puzzle counts as solved at 922 revealed duds.
    if (++data.revealedDuds >= std::ssize(data.neighborMap) - data.mineCount)
        ClearAndScorePuzzle(pos, data.depth, false);
}

// Shows the mines around a revealed crate on its counter, and brings the empty counters around it up to date.
int SweeperController::GetAndApplyMineCount(StratumData& data, Vec2i pos) {
    for (Vec2i neighbor : NeighborsInside(grid, pos)) {
        // The crate just removed may have been the last one beside an empty counter, which then
        // drops from ground 1 to 0. Counters with mines around depend only on the mine count and
        // need no refresh.
        if (!HasCrate(neighbor, data.depth) && data.MinesAround(neighbor) == 0)
            UpdateCounter(data, neighbor);
    }
    UpdateCounter(data, pos);
    return data.MinesAround(pos);
}

void SweeperController::UpdateCounter(StratumData& data, Vec2i pos) {
    const Vec3i counter(pos, data.depth + 1);
    if (!IsCounter(KindAt(counter))) {
        engine::LogError("SweeperController: Unexpected ground at ({}, {}, {}) '{}'", counter.x, counter.y,
                         counter.z, KindAt(counter).objectName);
        return;
    }
    const int mines = data.MinesAround(pos);
    const bool showsMark = mines > 0 || HasUnrevealedNeighbor(pos, data.depth);
    ChangeKind(counter, GetCounterGround(showsMark ? mines + 1 : 0));
}

bool SweeperController::HasUnrevealedNeighbor(Vec2i pos, int depth) const {
    return std::ranges::any_of(NeighborsInside(grid, pos), [&](Vec2i cell) { return HasCrate(cell, depth); });
}

// Clears the ground off the crates that are known to be safe. Each still has to be dug.
void SweeperController::UncoverZeroRegion(StratumData& data, Vec2i start) {
    std::vector<bool> queued(data.neighborMap.size());
    std::queue<Vec2i> pending;
    const auto queueAround = [&](Vec2i pos) {
        for (Vec2i neighbor : NeighborsInside(grid, pos)) {
            // A vector of bool hands out a proxy here, not a copied value, so the assignment below
            // writes back into `queued`.
            auto isQueued = queued[static_cast<std::size_t>(neighbor.x + neighbor.y * data.width)];
            if (!isQueued)
                pending.push(neighbor);
            isQueued = true;
        }
    };
    for (queueAround(start); !pending.empty(); pending.pop()) {
        const Vec2i pos = pending.front();
        if (!HasCrate(pos, data.depth))
            continue;
        grid.ClearGroundWithCaveins(pos, data.depth);
        // Only a cell with no mines around passes the search on; one with a count is uncovered and
        // forms the border.
        if (!IsMine(KindAt({pos, data.depth})) && data.MinesAround(pos) == 0)
            queueAround(pos);
    }
}

bool SweeperController::HasCrate(Vec2i pos, int depth) const {
    return IsBlockPresent({pos, depth}) && IsCrate(KindAt({pos, depth}));
}

void SweeperController::ClearAndScorePuzzle(Vec2i pos, int depth, bool explode) {
    // Erasing first doubles as the check that the puzzle is still running, so a second call for
    // the same depth pays nothing.
    if (strata.erase(depth) == 0) {
        engine::LogError("SweeperController.ClearAndScorePuzzle: No puzzle registered for depth {}", depth);
        return;
    }
    // Counted before the explosion or the clearing, which take blocks away. Four such mines give
    // 16, before the yield factor.
    const int uncovered = CountUncoveredMines(pos, depth);
    const double reward = Pay(uncovered * uncovered, {pos, depth});
    engine::LogInfo("Sweeper: {}! ({} mines uncovered, gained {} dynamite)", explode ? "Failed" : "Solved",
                    uncovered, reward);
    if (explode)
        Dynamite::Explode(grid, {pos, depth}, Dynamite::BASE_EXPLOSION_ENERGY);
    else
        ClearSolvedLayer(depth);
}

int SweeperController::CountUncoveredMines(Vec2i endPos, int depth) const {
    const auto isMine = [&](Vec2i pos) {
        return IsBlockPresent({pos, depth}) && IsMine(KindAt({pos, depth}));
    };
    // Neighbouring mines don't spoil each other, and neither does the cell that ended the puzzle;
    // a dud still in place does.
    const auto hidesNothing = [&](Vec2i pos) {
        return pos == endPos || !IsBlockPresent({pos, depth}) || isMine(pos);
    };
    return static_cast<int>(std::ranges::count_if(CellsByColumn(grid.WorldSize()), [&](Vec2i pos) {
        return isMine(pos) && std::ranges::all_of(NeighborsInside(grid, pos), hidesNothing);
    }));
}

void SweeperController::ClearSolvedLayer(int depth) {
    for (Vec2i pos : CellsByColumn(grid.WorldSize())) {
        grid.ClearGroundWithCaveins(pos, depth + 1);
        if (IsCounter(KindAt({pos, depth + 1})))
            ChangeKind({pos, depth + 1}, GetCounterGround(0));
    }
    grid.sim.UnlockAchievement("DYNAMITE_OPTIMAL");
    if (grid.WorldSize() == Vec2i(LARGEST_FARM_SIDE) && depth >= MINE_RATIO_MAX.depth)
        grid.sim.UnlockAchievement("DYNAMITE_MAX_OPTIMAL");
}

double SweeperController::Pay(double amount, Vec3i block) {
    // Rounds up after the factor is applied, so a product of 1.5 pays 2.
    const double reward = std::ceil(amount * GetYieldFactor());
    grid.farm.CollectItem(StringIds::GetItemId("dynamite"), reward, GridManager::CellToLocal(block), {});
    return reward;
}

} // namespace qeld
