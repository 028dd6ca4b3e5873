#pragma once

#include "content/controllers/grid_controller.h"
#include "content/grid_square.h"

#include <optional>
#include <vector>

namespace qeld {

// A step pyramid, as it stands when it is whole.
struct Pyramid {
    GridSquare base;
    int baseDepth = 0; // Of its lowest layer.

    // The blocks in the column on a cell of the base: one at the rim, and one more for each ring.
    int HeightAt(engine::Vec2i cell) const;
    bool Contains(engine::Vec3i block) const;
};

// Knows the buried pyramids, and rewards the player for one that is whole again, of one material and
// with nothing on top: it crumbles, and a giant sunflower rises at its centre.
class PyramidController : public GridController {
public:
    using GridController::GridController;

    void ClearGrid() override { pyramids.clear(); }

    void AddPyramid(const Pyramid& pyramid) { pyramids.push_back(pyramid); }

    // Forgets the pyramids below which the whole farm has been dug.
    void ClearOldPyramids();

    // To be called for a block that was just placed or uncovered. True when it completed a pyramid.
    bool ClearPyramidIfComplete(engine::Vec3i block);

    // The first known pyramid that holds the block, if any.
    const Pyramid* GetPyramidAtPos(engine::Vec3i block) const;

private:
    // A pyramid is restored of one class of material; any mix of the colours is one.
    enum class RestoredPyramidType { Sand, Color };

    static std::optional<RestoredPyramidType> TypeOf(const GroundSO& ground);
    bool IsPyramidComplete(const Pyramid& pyramid, RestoredPyramidType type) const;
    // Removes the pyramid: it crumbles, and its sunflower rises.
    void ClearPyramid(const Pyramid& pyramid, RestoredPyramidType type);
    void Crumble(const Pyramid& pyramid);
    void Reward(const Pyramid& pyramid, RestoredPyramidType type);

    std::vector<Pyramid> pyramids;
};

} // namespace qeld
