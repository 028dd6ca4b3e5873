/*
 * Empties or compacts the row, keeping its first entry as lower bound.
 */
#include "sim/run/standing_drones.h"

namespace qeld {

void StandingDrones::Clear(std::size_t room) {
    drones.resize(1);
    drones.push_back({NONE, -1});
    drones.reserve(room + 2);
    front = 1;
}

void StandingDrones::MoveUp() {
    // Erases nothing while front is 1; Add then reallocates.
    drones.erase(drones.begin() + 1, drones.begin() + static_cast<std::ptrdiff_t>(front));
    front = 1;
}

} // namespace qeld
