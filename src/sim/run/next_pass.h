// What the second phase of a pass finds for the first phase of the next one in the same call, in the walk
// over the drones that it makes anyway: which drones run, and where the others stand. The next pass then
// looks at those few drones alone.
#pragma once

#include <limits>
#include <vector>

namespace qeld {

struct NextPass {
    // Whether the rest holds: only between a second phase and the next first phase of one call.
    bool known = false;
    std::vector<int> runners; // in drone order
    // The drones that do not run and do not wait for another, at the lowest count among them.
    std::vector<int> lowestStill;
    double stillFrom = std::numeric_limits<double>::infinity();
    bool anyBreakpoint = false;
    int numStates = 0;
};

} // namespace qeld
