#pragma once

#include "render/farm_stage.h"

namespace qeld {

class MainSim;
class UISim;

// The player's farm, the farm of the documentation's examples, and the views that show them.
struct Farms {
    MainSim& main;
    UISim& documentation;
    FarmStage stage;
};

// Adds MainSim and UISim, stepped once a frame, and the views that show their farms.
Farms BuildFarms(engine::Object& root, const WorldVisibility& visibility);

} // namespace qeld
