#include "simulation_command.h"

namespace qeld::cloudsave::tool {

int RunSimulation(std::uint64_t, int) {
    return 2;
}

} // namespace qeld::cloudsave::tool
