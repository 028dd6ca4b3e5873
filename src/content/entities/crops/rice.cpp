/*
 * Reshapes the ground under rice: clay becomes a terrace at planting, and the ground becomes a dry
 * terrace once the rice is grown.
 */
#include "content/entities/crops/rice.h"

#include "content/catalogue/ground_so.h"
#include "sim/grid/grid_manager.h"

namespace qeld {

void Rice::OnPlanted(Drone& /*drone*/) {
    if (Grid().GroundAt(Pos()).groundSo->objectName == "clay")
        Grid().SetGround(Pos(), "rice_terrace");
}

void Rice::OnFullyGrown() {
    Grid().SetGround(Pos(), "dry_rice_terrace");
}

} // namespace qeld
