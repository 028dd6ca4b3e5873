#include "sim/run/standing_drones.h"

namespace qeld {

void StandingDrones::Reserve(std::size_t count) {
    drones.reserve(count);
}

void StandingDrones::MoveUp() {
    drones.erase(drones.begin(), drones.begin() + static_cast<std::ptrdiff_t>(front));
    front = 0;
}

} // namespace qeld
