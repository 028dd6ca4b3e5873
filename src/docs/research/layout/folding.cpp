#include "docs/research/layout/folding.h"

#include <array>
#include <numeric>

namespace qeld {
namespace {

// How far beyond the layout's sides a subtree, a box or a lane is tried: just clear of it.
constexpr int SIDE_ROOM = 2;
// How much further than the layout's width a channel may lie from the box that it feeds.
constexpr int CHANNEL_REACH = 4;

std::vector<int> Range(int first, int last) {
    std::vector<int> values(last - first + 1);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// The columns, from left to right, at which `pushed` is free to have its root in that row.
std::vector<int> FreeColumns(const PackedTree& layout, const PackedTree& pushed, int row) {
    std::vector<int> columns =
        Range(layout.MinX() - pushed.MaxX() - SIDE_ROOM, layout.MaxX() - pushed.MinX() + SIDE_ROOM);
    std::erase_if(columns, [&](int x) { return layout.CollidesPushedDown(pushed, {x, row}); });
    return columns;
}

// With `pushed` merged at column `x`, and the columns of `route` taken too.
int WidthWith(const PackedTree& layout, const PackedTree& pushed, int x, const CellBlock& route) {
    return std::max({layout.MaxX(), pushed.MaxX() + x, route.right}) -
           std::min({layout.MinX(), pushed.MinX() + x, route.left}) + 1;
}

// The cells of a line on its way down. It ends above the subtree that it feeds, so it cannot meet that one.
struct Shaft {
    CellBlock boxCells;
    CellBlock gapCells;

    bool IsClearOf(const PackedTree& layout) const {
        return !layout.BoxCells().Meets(boxCells) && !layout.LinesMeet(gapCells);
    }
    void Reserve(PackedTree& layout) const {
        layout.AddBoxCells(boxCells);
        layout.routed.Add(gapCells);
    }
};

struct Drop {
    GridCell offset;
    int channel = 0;
    // Columns too many, width, the channel's distance from the box, the box's from the parent.
    std::array<int, 4> score{};

    Shaft Channel() const {
        const CellBlock cells = CellBlock::Column(channel, 1, offset.y - 1);
        return {cells, cells};
    }
    // From the foot of the channel across to above the box.
    CellBlock Jog() const { return CellBlock::Span(channel, offset.x, offset.y - 1); }
};

// The channel nearest to a subtree at `offset`; of two as near, the left one.
std::optional<Drop> TryChannel(const PackedTree& layout, GridCell offset) {
    for (int distance = 0; distance <= layout.Width() + CHANNEL_REACH; ++distance) {
        for (const int side : {-1, 1}) {
            const Drop drop{offset, offset.x + side * distance};
            if (!layout.LinesMeet(drop.Jog()) && drop.Channel().IsClearOf(layout))
                return drop;
        }
    }
    return std::nullopt;
}

Drop FindDrop(const PackedTree& layout, const PackedTree& kid, int maxCells) {
    std::optional<Drop> best;
    const auto fits = [&] { return best && best->score[0] == 0; };
    for (int row = 2; row <= layout.Height() && !fits(); ++row) {
        for (const int x : FreeColumns(layout, kid, row)) {
            std::optional<Drop> drop = TryChannel(layout, {x, row});
            if (!drop)
                continue;
            const int width = WidthWith(layout, kid, x, drop->Jog());
            drop->score = {std::max(0, width - maxCells), width, std::abs(drop->channel - x), std::abs(x)};
            if (!best || drop->score < best->score)
                best = drop;
        }
    }
    const GridCell belowEverything{0, layout.Height() + 1};
    return best ? *best : TryChannel(layout, belowEverything).value_or(Drop{belowEverything});
}

struct Lift {
    int headX = 0;
    int lane = 0;
    GridCell restOffset;
    // The head's distance from the bus, width, the lane's distance from the head, the rest's from the lane.
    std::array<int, 4> score{};

    static Shaft Lane(int x, int restRow) {
        return {CellBlock::Column(x, 2, restRow), CellBlock::Column(x, 1, restRow - 1)};
    }
    // The head's box and the way from its side to the lane.
    CellBlock HeadRow() const { return CellBlock::Span(headX, lane, 1); }
    // From the foot of the lane to the far end of the rest's own bus.
    CellBlock RestBus(const PackedTree& rest) const {
        const CellBlock bus = rest.normal.RowBounds(0);
        return {std::min(lane, restOffset.x + bus.left), std::max(lane + 1, restOffset.x + bus.right),
                restOffset.y, restOffset.y};
    }
};

// Finds the best lift that has the pushed-down bus in one given row.
class LiftSearch {
public:
    LiftSearch(const PackedTree& layout, const PackedTree& rest, int restRow, int maxCells)
        : layout(layout),
          rest(rest),
          restRow(restRow),
          maxCells(maxCells),
          restColumns(FreeColumns(layout, rest, restRow)) {}

    std::optional<Lift> Run() {
        std::vector<int> heads = Range(FirstColumn(), LastColumn());
        std::ranges::stable_sort(heads, {}, [&](int x) { return HeadDistance(x); });
        for (const int headX : heads) {
            if (best && HeadDistance(headX) > best->score[0])
                break;
            if (!layout.BoxCells().Meets(CellBlock::Box(headX, 1)))
                TryNearestLanes(headX);
        }
        return best;
    }

private:
    int FirstColumn() const { return layout.MinX() - SIDE_ROOM; }
    int LastColumn() const { return layout.MaxX() + SIDE_ROOM; }

    // From the nearest box that the parent's bus reaches without being extended.
    int HeadDistance(int headX) const {
        const CellBlock bus = layout.normal.RowBounds(0);
        return std::abs(headX - std::clamp(headX, bus.left, bus.right - 1));
    }

    void TryNearestLanes(int headX) {
        for (int distance = 0; distance <= LastColumn() - FirstColumn(); ++distance) {
            const bool right = TryLane(headX, headX + distance);
            const bool left = distance > 0 && TryLane(headX, headX - distance);
            if (right || left)
                return;
        }
    }

    // Whether the rest has any place at the end of that lane.
    bool TryLane(int headX, int laneX) {
        Lift lift{headX, laneX};
        const Shaft lane = Lift::Lane(laneX, restRow);
        if (laneX < FirstColumn() || laneX > LastColumn() || layout.BoxCells().Meets(lift.HeadRow()) ||
            !lane.IsClearOf(layout))
            return false;

        bool found = false;
        for (const int x : restColumns) {
            lift.restOffset = {x, restRow};
            const int width = WidthWith(layout, rest, x, lift.HeadRow());
            if (width > maxCells || layout.LinesMeet(lift.RestBus(rest)))
                continue;
            found = true;
            lift.score = {HeadDistance(headX), width, std::abs(laneX - headX), std::abs(x - laneX)};
            if (!best || lift.score < best->score)
                best = lift;
        }
        return found;
    }

    const PackedTree& layout;
    const PackedTree& rest;
    const int restRow;
    const int maxCells;
    const std::vector<int> restColumns;
    std::optional<Lift> best;
};

std::optional<int> UnlessStraight(int routeColumn, int boxColumn) {
    return routeColumn != boxColumn ? std::optional(routeColumn) : std::nullopt;
}

} // namespace

void DropChild(PackedTree& layout, int child, const PackedTree& kid, int maxCells) {
    const Drop drop = FindDrop(layout, kid, maxCells);
    layout.Merge(kid, drop.offset);
    layout.placements[child].channel = UnlessStraight(drop.channel, drop.offset.x);
    layout.ExtendBus(CellBlock::Span(0, drop.channel, 0));
    drop.Channel().Reserve(layout);
    layout.routed.Add(drop.Jog());
}

bool TryLift(PackedTree& layout, int child, const PackedTree& kid, int maxCells) {
    const PackedTree rest = kid.Below(child);
    std::optional<Lift> lift;
    for (int restRow = 2; !lift && restRow <= layout.Height() + 1; ++restRow)
        lift = LiftSearch(layout, rest, restRow, maxCells).Run();
    if (!lift)
        return false;

    layout.Merge(rest, lift->restOffset);
    layout.placements[child] = {.cell = {lift->headX, 1}, .lane = UnlessStraight(lift->lane, lift->headX)};
    layout.AddBoxCells(lift->HeadRow());
    layout.ExtendBus(CellBlock::Span(0, lift->headX, 0));
    Lift::Lane(lift->lane, lift->restOffset.y).Reserve(layout);
    layout.ExtendBus(lift->RestBus(rest));
    return true;
}

} // namespace qeld
