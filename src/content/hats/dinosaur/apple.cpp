/*
 * Remembers where the next apple will appear and reports it through Measure, which gives None
 * until SetNextTarget has run.
 */
#include "content/hats/dinosaur/apple.h"

#include "content/hats/dinosaur/dinosaur.h"
#include "script/values/sequences.h"
#include "sim/grid/grid_manager.h"

#include <stdexcept>

namespace qeld {

using engine::Vec2i;

void Apple::SetNextTarget(Vec2i nextTarget) {
    if (nextTarget == Pos())
        throw std::logic_error("The next apple cannot appear on the cell of this one");
    nextPos = nextTarget;
}

Value Apple::Measure() const {
    if (!nextPos)
        return Value::None();
    const bool isCovered = Grid().GetEntity<Dinosaur>(*nextPos) != nullptr;
    // When the tail lies on the next cell, the last free cell is the answer, or the covered cell
    // if there is no such single one.
    return PyTuple::From(isCovered ? LastFreeCell().value_or(*nextPos) : *nextPos);
}

std::optional<Vec2i> Apple::LastFreeCell() const {
    std::optional<Vec2i> freeCell;
    for (const GridManager::Cell& cell : Grid().Cells()) {
        if (cell.entity.get() == this || Grid().GetEntity<Dinosaur>(cell.pos))
            continue;
        // A second free cell or any other entity means that the field is not yet full.
        if (cell.entity || freeCell)
            return std::nullopt;
        freeCell = cell.pos;
    }
    return freeCell;
}

} // namespace qeld
