#pragma once

#include "content/entities/growable.h"

namespace qeld {

// An ordinary plant, until weird substance grows it into a maze.
class BushPlant : public Growable {
public:
    using Growable::Growable;

    // Replaces the bush and all around it. The maze is smaller than asked where the farm's edge or a
    // step in the ground is in the way.
    void GenerateHedgeMaze(int desiredSize);
};

} // namespace qeld
