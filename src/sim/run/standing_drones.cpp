#include "sim/run/standing_drones.h"

#include <utility>

namespace qeld {
namespace {

// Taken drones that the list keeps before it moves the others up, beyond twice as many as are left.
constexpr std::size_t FEW_TAKEN = 4;

} // namespace

void StandingDrones::Reserve(std::size_t count) {
    drones.reserve(count);
}

void StandingDrones::TakeFirst(std::vector<int>& ids) {
    const double count = From();
    for (; front < drones.size() && drones[front].count == count; ++front) {
        // Mostly one or two drones, in which a drone is put in place from the back.
        const int id = drones[front].id;
        ids.push_back(id);
        for (auto at = ids.end() - 1; at != ids.begin() && at[-1] > id; --at)
            std::swap(at[-1], at[0]);
    }
    // Mostly a few taken drones stand before many that wait.
    if (front > 2 * (drones.size() - front) + FEW_TAKEN) {
        drones.erase(drones.begin(), drones.begin() + static_cast<std::ptrdiff_t>(front));
        front = 0;
    }
}

} // namespace qeld
