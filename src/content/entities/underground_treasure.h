#pragma once

#include "content/entities/entity.h"

namespace qeld {

// The chest at the end of a treasure path. It pays for every step of that path.
class UndergroundTreasure : public Entity {
public:
    using Entity::Entity;

    ItemBlock GetYield() const override;
    HarvestResult Harvest() override;
    void OnRestart() override {}

    int treasurePathLength = 0;
};

} // namespace qeld
