#pragma once

#include "core/item_block.h"
#include "engine/base/math/math.h"
#include "script/values/value.h"

#include <string>

namespace qeld {

class Drone;
class GridManager;
struct GroundSO;

// A mechanic that spans many cells. Each grid has one of every kind, and a ground names the controller
// that hears what happens to its blocks.
//
// Any ground lookup may generate a chunk and so call OnChunksAddedOrRemoved in the middle of another
// method. Controllers therefore hold no tile and no record of their own by reference across a lookup.
class GridController {
public:
    // What OnMove answers to leave the cost of a move to others.
    static constexpr int NO_MOVE_COST = -1;

    explicit GridController(GridManager& grid) : grid(grid) {}
    GridController(const GridController&) = delete;
    virtual ~GridController() = default;

    // The world is about to be made anew.
    virtual void ClearGrid() {}

    // The loaded levels now run from `startDepth` up to, and without, `endDepth`.
    virtual void OnChunksAddedOrRemoved(int /*startDepth*/, int /*endDepth*/) {}

    // What `measure()` answers on a block.
    virtual Value Measure(engine::Vec3i /*pos*/) { return {}; }

    // Appends markdown to a block's tooltip and answers further items to list there.
    virtual ItemBlock GetHoveredTooltip(std::u16string& /*text*/) const { return {}; }

    // A drone is about to leave or enter a cell of this ground. Answers the move's cost in ops.
    virtual int OnMove(Drone& /*drone*/, engine::Vec2i /*newPos*/) { return NO_MOVE_COST; }

    // Before and after the top block of a cell is dug away.
    virtual void OnDig(Drone& /*drone*/, engine::Vec2i /*dugPosition*/) {}
    virtual void OnAfterDig(Drone& /*drone*/, engine::Vec2i /*dugPosition*/) {}

    // A block has moved. True when the controller has shown the push itself.
    virtual bool OnAfterPush(engine::Vec3i /*from*/, engine::Vec3i /*to*/) { return false; }

    virtual void OnDroneRemoved(int /*droneId*/) {}
    virtual void OnDroneChangedId(int /*oldDroneId*/, int /*newDroneId*/) {}

protected:
    // The ground of a tile, whether or not its block is still there.
    const GroundSO& KindAt(engine::Vec3i pos) const;
    bool IsBlockPresent(engine::Vec3i pos) const;

    // Gives a tile another ground, but leaves its hardness, stability and presence.
    void ChangeKind(engine::Vec3i pos, const GroundSO& kind);

    GridManager& grid;
};

} // namespace qeld
