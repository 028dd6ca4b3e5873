#pragma once

#include "render/farm_stage.h"

namespace qeld {

// Adds MainSim and UISim, stepped once a frame, and the views that show their farms.
FarmStage BuildFarms(engine::Object& root);

} // namespace qeld
