#pragma once

#include "content/entities/growable.h"

namespace qeld {

// The dinosaur's food. It cannot be harvested, and it knows where the next one will appear.
class Apple : public Growable {
public:
    using Growable::Growable;

    bool Harvestable() const override { return false; }
    HarvestResult Harvest() override { return {}; }
    Value Measure() const override;

    // Throws std::logic_error for the apple's own cell.
    void SetNextTarget(engine::Vec2i nextTarget);
    std::optional<engine::Vec2i> NextPos() const { return nextPos; }

private:
    // None unless the tail covers all but this apple's cell and one other.
    std::optional<engine::Vec2i> LastFreeCell() const;

    std::optional<engine::Vec2i> nextPos;
};

} // namespace qeld
