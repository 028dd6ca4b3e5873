#pragma once

namespace qeld {

struct WorldVisibility {
    // Set by the workspace while a menu or a full-screen window covers the player's farm. The farm's
    // camera, renderer and effects skip their work for as long as it holds.
    static inline bool WorldHidden = false;
};

} // namespace qeld
