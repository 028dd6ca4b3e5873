#pragma once

#include "content/controllers/mushroom_controller.h"
#include "content/controllers/pumpkin_controller.h"
#include "content/controllers/pyramid_controller.h"
#include "content/controllers/sweeper_controller.h"
#include "content/controllers/treasure_map_controller.h"

#include <array>
#include <string_view>

namespace qeld {

// The mechanics of one grid. Whatever all of them are told, they hear in this order.
struct GridControllers {
    static constexpr std::array<std::string_view, 5> NAMES{"Pumpkin", "Sweeper", "TreasureMap", "Mushroom",
                                                           "Pyramid"};

    explicit GridControllers(GridManager& grid)
        : pumpkin(grid), sweeper(grid), treasureMap(grid), mushroom(grid), pyramid(grid) {}

    std::array<GridController*, NAMES.size()> All() {
        return {&pumpkin, &sweeper, &treasureMap, &mushroom, &pyramid};
    }

    // Throws std::invalid_argument for a name that is not in NAMES.
    GridController& Get(std::string_view name);

    PumpkinController pumpkin;
    SweeperController sweeper;
    TreasureMapController treasureMap;
    MushroomController mushroom;
    PyramidController pyramid;
};

} // namespace qeld
