#include "content/catalogue/ground_so.h"
#include "core/design_constants.h"
#include "sim/grid/grid_manager.h"

#include <queue>

namespace qeld {
namespace {

using engine::Vec2i;

constexpr int SHAKEN_RING_RADIUS = 2;

// Spreads outward from a hole. The block just above a column's deepest neighbour needs stability 1
// to stay, the next one 2, and so on. The lowest that fails falls in with all that lies on it, and
// the columns left standing beside it are judged again.
class CaveIn {
public:
    explicit CaveIn(GridManager& grid) : grid(grid) {}

    void Undermine(Vec2i hole, int holeDepth) {
        for (Vec2i side : Neighboring4Positions(hole)) {
            if (grid.IsWithinBounds(side) && grid.GroundAt(side).groundSo->autodestroyWhenDugBeside)
                grid.ClearGround(side, holeDepth - 1, true);
            else
                Shake(side);
        }
        for (Vec2i corner : NeighboringDiagonals(hole))
            Shake(corner);
        for (Vec2i pos : GetRingAroundPosition(hole, SHAKEN_RING_RADIUS))
            Shake(pos);
    }

    void Settle() {
        const bool eight = DesignConstants::Inst()->caveIn.neighborsInStabilityPropagation ==
                           DesignConstants::ConsideredNeighborsKind::eight;
        for (; !shaken.empty(); shaken.pop()) {
            const Vec2i pos = shaken.front();
            if (eight)
                Judge(pos, Neighboring8Positions(pos));
            else
                Judge(pos, Neighboring4Positions(pos));
        }
    }

private:
    void Shake(Vec2i pos) {
        if (grid.IsWithinBounds(pos))
            shaken.push(pos);
    }

    void Judge(Vec2i pos, std::span<const Vec2i> neighbors) {
        int floorDepth = 0;
        for (Vec2i neighbor : neighbors)
            floorDepth = std::max(floorDepth, grid.CellAtOrDefault(neighbor).depth);

        for (int level = floorDepth - 1; level >= grid.CellAt(pos).depth; --level) {
            if (grid.GroundAt(engine::Vec3i(pos, level)).stability < floorDepth - level)
                return Collapse(pos, level + 1, neighbors);
        }
    }

    void Collapse(Vec2i pos, int newDepth, std::span<const Vec2i> neighbors) {
        grid.ClearGround(pos, newDepth, true);
        for (Vec2i neighbor : neighbors) {
            if (grid.CellAtOrDefault(neighbor).depth < newDepth)
                Shake(neighbor);
        }
    }

    GridManager& grid;
    std::queue<Vec2i> shaken;
};

} // namespace

void GridManager::ClearGroundWithCaveins(Vec2i aroundPos, int upToDepth) {
    ClearGround(aroundPos, upToDepth, true);
    CaveIn caveIn(*this);
    caveIn.Undermine(aroundPos, upToDepth);
    caveIn.Settle();
}

} // namespace qeld
