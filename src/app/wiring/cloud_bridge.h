#pragma once

#include "cloud/cloud_save_bridge.h"

namespace qeld {

// The game's own cloud bridge works on the process's data folder, the platform manager's handler, the
// player's options and the game's saver.
CloudSaveBridgePorts GameCloudPorts();

} // namespace qeld
