#pragma once

namespace qeld {

// Whether the player's farm is seen. One lives in the game's run state; the workspace sets it while a menu
// or a full-screen window covers the farm, and the farm's camera, renderer and effects skip their work for
// as long as it holds.
struct WorldVisibility {
    bool worldHidden = false;
};

} // namespace qeld
