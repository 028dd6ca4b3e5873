#pragma once

#include "render/farm_stage.h"

namespace qeld {

class MainSim;
class UISim;
struct AchievementsState;

// The player's farm, the farm of the documentation's examples, and the views that show them.
struct Farms {
    MainSim& main;
    UISim& documentation;
    FarmStage stage;
};

// Adds MainSim and UISim, stepped once a frame, and the views that show their farms. The player's farm
// takes the hats that the achievements earn.
Farms BuildFarms(engine::Object& root, const WorldVisibility& visibility, AchievementsState& achievements);

} // namespace qeld
