/*
 * Asks the neighbours to reconsider their growth whenever a tree arrives or goes, since each tree
 * counts those of its kind beside it: three make the grow time eight times as long.
 */
#include "content/entities/crops/tree_plant.h"

#include "sim/grid/grid_manager.h"

namespace qeld {

void TreePlant::OnRestart() {
    Growable::OnRestart();
    UpdateNeighbors();
}

void TreePlant::OnFree() {
    Growable::OnFree();
    UpdateNeighbors();
}

double TreePlant::GrowTimeFactor() const {
    double factor = Growable::GrowTimeFactor();
    for (const Entity* neighbor : Grid().GetNeighbors(Pos())) {
        if (neighbor && neighbor->objectSO == objectSO)
            factor *= 2;
    }
    return factor;
}

} // namespace qeld
