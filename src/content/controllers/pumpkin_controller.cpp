#include "content/controllers/pumpkin_controller.h"

#include "content/entities/crops/pumpkin.h"
#include "sim/grid/grid_manager.h"

#include <algorithm>

namespace qeld {

using engine::Vec2i;

namespace {

// The piece of a giant, or the single ripe pumpkin, that stands on a cell.
Pumpkin* RipePumpkinAt(const GridManager& grid, Vec2i pos, const EntitySO* kind) {
    Entity* entity = grid.GetEntity(pos);
    auto* pumpkin = entity && entity->objectSO == kind ? static_cast<Pumpkin*>(entity) : nullptr;
    return pumpkin && pumpkin->group ? pumpkin : nullptr;
}

// Looks for the giant that a new pumpkin completes. Every square through the pumpkin lies within the
// unbroken runs of pumpkins along its row and its column, so no other cell is looked at.
class SquareSearch {
public:
    SquareSearch(const GridManager& grid, const Pumpkin& added)
        : grid(grid),
          kind(added.objectSO),
          pos(added.Pos()),
          depth(grid.CellAt(pos).depth),
          low(RunEnd({-1, 0}).x, RunEnd({0, -1}).y),
          high(RunEnd({1, 0}).x, RunEnd({0, 1}).y) {}

    // Of equal sides the one furthest south wins, and then the one furthest west.
    GridSquare LargestSquare() {
        GridSquare best{pos, 1};
        if (!CanMerge(pos))
            return best;
        MeasureSides();
        for (int y = low.y; y <= pos.y; ++y) {
            for (int x = low.x; x <= pos.x; ++x) {
                const int tooSmall = std::max({best.side, pos.x - x, pos.y - y});
                for (GridSquare candidate{{x, y}, SideAt({x, y})}; candidate.side > tooSmall;
                     --candidate.side) {
                    if (!HasOverlaps(candidate)) {
                        best = candidate;
                        break;
                    }
                }
            }
        }
        return best;
    }

private:
    // Merging looks at a square field as wide as the farm is high.
    bool CanMerge(Vec2i cell) const {
        return cell.x < grid.WorldSize().y && RipePumpkinAt(grid, cell, kind) &&
               grid.CellAt(cell).depth == depth;
    }

    Vec2i RunEnd(Vec2i step) const {
        Vec2i end = pos;
        while (CanMerge(end + step))
            end += step;
        return end;
    }

    // The side of the largest square whose south-western corner is on a cell. A rim of zeros lies to
    // the north and the east.
    int& SideAt(Vec2i cell) {
        return sides[static_cast<std::size_t>(cell.x - low.x + (cell.y - low.y) * (high.x - low.x + 2))];
    }

    void MeasureSides() {
        sides.assign(static_cast<std::size_t>((high.x - low.x + 2) * (high.y - low.y + 2)), 0);
        for (int y = high.y; y >= low.y; --y) {
            for (int x = high.x; x >= low.x; --x) {
                if (CanMerge({x, y}))
                    SideAt({x, y}) =
                        1 + std::min({SideAt({x + 1, y}), SideAt({x, y + 1}), SideAt({x + 1, y + 1})});
            }
        }
    }

    // A giant that sticks out of the candidate has to cross its rim.
    bool HasOverlaps(GridSquare candidate) const {
        const auto sticksOut = [&](Vec2i cell) {
            return !candidate.Contains(*RipePumpkinAt(grid, cell, kind)->group);
        };
        for (int i = 0; i < candidate.side; ++i) {
            if (sticksOut(candidate.corner + Vec2i(i, 0)) || sticksOut(candidate.corner + Vec2i(0, i)) ||
                sticksOut(candidate.Last() - Vec2i(i, 0)) || sticksOut(candidate.Last() - Vec2i(0, i)))
                return true;
        }
        return false;
    }

    const GridManager& grid;
    const EntitySO* const kind;
    const Vec2i pos;
    const int depth;
    const Vec2i low;
    const Vec2i high;
    std::vector<int> sides;
};

} // namespace

void PumpkinController::AddPumpkin(Pumpkin& pumpkin) {
    pumpkin.group = GridSquare{pumpkin.Pos(), 1};
    const GridSquare square = SquareSearch(grid, pumpkin).LargestSquare();
    const int sharedNumber = RipePumpkinAt(grid, square.corner, pumpkin.objectSO)->mysteriousNumber;
    for (Vec2i cell : square.Cells())
        RipePumpkinAt(grid, cell, pumpkin.objectSO)->Join(square, sharedNumber);
}

void PumpkinController::RemovePumpkin(Pumpkin& pumpkin) {
    // Every piece comes back here when it is freed, so it leaves its group first.
    const std::optional<GridSquare> square = std::exchange(pumpkin.group, std::nullopt);
    if (!square) {
        grid.RemoveEntity(pumpkin.Pos(), true);
        return;
    }
    for (Vec2i cell : square->Cells()) {
        if (auto* piece = grid.GetEntity<Pumpkin>(cell)) {
            piece->group.reset();
            piece->HarvestEffects(false);
        }
        grid.RemoveEntity(cell, true);
    }
}

int PumpkinController::CountWeird(const Pumpkin& pumpkin) const {
    return static_cast<int>(std::ranges::count_if(pumpkin.group->Cells(), [&](Vec2i cell) {
        const Pumpkin* piece = RipePumpkinAt(grid, cell, pumpkin.objectSO);
        return piece && piece->IsWeird();
    }));
}

} // namespace qeld
