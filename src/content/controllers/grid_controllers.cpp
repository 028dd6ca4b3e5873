/*
 * Finds a controller by its name's place in NAMES, which must therefore list them in the same
 * order as All().
 */
#include "content/controllers/grid_controllers.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {

GridController& GridControllers::Get(std::string_view name) {
    const auto found = std::ranges::find(NAMES, name);
    if (found == NAMES.end())
        throw std::invalid_argument("Unkown grid controller named '" + std::string(name) + "'");
    return *All()[static_cast<std::size_t>(found - NAMES.begin())];
}

} // namespace qeld
