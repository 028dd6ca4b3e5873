#pragma once

#include "content/controllers/grid_controller.h"

namespace qeld {

class Pumpkin;

// Merges ripe pumpkins that fill a square at one depth into a giant pumpkin. A new giant may swallow
// smaller ones whole, but never cuts one.
//
// Each piece knows its giant's square, so the controller keeps nothing that could outlive a pumpkin.
class PumpkinController : public GridController {
public:
    using GridController::GridController;

    // Makes a pumpkin that has just ripened part of the largest giant that it can complete.
    void AddPumpkin(Pumpkin& pumpkin);

    // Takes a pumpkin off the farm, with all the other pieces of its giant.
    void RemovePumpkin(Pumpkin& pumpkin);

    // The weird pieces of a ripe pumpkin's giant.
    int CountWeird(const Pumpkin& pumpkin) const;
};

} // namespace qeld
