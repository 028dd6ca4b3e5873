/*
 * Lets the controllers read and change their grid's tiles by position, where z picks the chunk.
 */
#include "content/controllers/grid_controller.h"

#include "sim/grid/grid_manager.h"

namespace qeld {

const GroundSO& GridController::KindAt(engine::Vec3i pos) const {
    return *grid.GroundAt(pos).groundSo;
}

bool GridController::IsBlockPresent(engine::Vec3i pos) const {
    return grid.ChunkAt(pos.z)->IsBlockPresent(pos);
}

void GridController::ChangeKind(engine::Vec3i pos, const GroundSO& kind) {
    // The tile keeps only the address, so `kind` must outlive its use there.
    grid.ChunkAt(pos.z)->GroundAt(pos).groundSo = &kind;
    grid.groundData.MarkPositionChanged(pos);
}

} // namespace qeld
