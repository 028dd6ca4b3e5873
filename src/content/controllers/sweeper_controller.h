#pragma once

#include "content/controllers/grid_controller.h"

#include <map>
#include <memory>
#include <vector>

namespace qeld {

// The minefield: a layer of dynamite crates on a layer of soot.
//
// The first dig makes each crate a mine or a dud. Digging a dud pays and uncovers a soot counter of the
// mines around. Digging all duds solves the puzzle; digging soot, or leaving a dug mine's fuse to burn
// down, loses it. Either way the mines that were fully dug round pay their number squared.
class SweeperController : public GridController {
public:
    using GridController::GridController;

    // Until its puzzle is generated, every crate of a layer is a mine.
    static bool IsMine(const GroundSO& ground);
    static bool IsCounter(const GroundSO& ground);

    void ClearGrid() override { strata.clear(); }
    void OnChunksAddedOrRemoved(int startDepth, int endDepth) override;
    // The number on a counter of a running puzzle.
    Value Measure(engine::Vec3i pos) override;
    void OnDig(Drone& drone, engine::Vec2i dugPosition) override;
    void OnAfterDig(Drone& drone, engine::Vec2i dugPosition) override;

    // Ends the puzzle whose crates lie at `depth`, as lost with `explode` and else as solved.
    void ClearAndScorePuzzle(engine::Vec2i pos, int depth, bool explode);

private:
    struct StratumData {
        int depth; // Of the crates.
        int width;
        std::vector<int> neighborMap; // The mines around each cell.
        int mineCount;                // As aimed for; fewer may have fitted.
        int revealedDuds = 0;

        int& MinesAround(engine::Vec2i pos) {
            return neighborMap[static_cast<std::size_t>(pos.x + pos.y * width)];
        }
    };

    float GetMineRatio(int depth) const;
    // The research of dynamite multiplies what the puzzle pays.
    double GetYieldFactor() const;
    // 0 for a revealed crate with nothing around, 1 for none around but a crate left beside it, and one more
    // than the mines around otherwise.
    static const GroundSO& GetCounterGround(int count);
    std::shared_ptr<StratumData> GeneratePuzzle(engine::Vec2i digPos, int depth);
    void RevealDud(StratumData& data, engine::Vec2i pos);
    int GetAndApplyMineCount(StratumData& data, engine::Vec2i pos);
    void UpdateCounter(StratumData& data, engine::Vec2i pos);
    bool HasUnrevealedNeighbor(engine::Vec2i pos, int depth) const;
    void UncoverZeroRegion(StratumData& data, engine::Vec2i start);
    bool HasCrate(engine::Vec2i pos, int depth) const;
    int CountUncoveredMines(engine::Vec2i endPos, int depth) const;
    void ClearSolvedLayer(int depth);
    double Pay(double amount, engine::Vec3i block);

    std::map<int, std::shared_ptr<StratumData>> strata; // By the depth of the crates.
};

} // namespace qeld
