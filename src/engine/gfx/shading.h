#pragma once

#include "engine/gfx/property_block.h"

#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// The one directional light, with the sky's light beside it. Colours are linear.
struct Sun {
    // The light travels along this rotation's +z.
    Quat rotation{1, 0, 0, 0};
    Vec3 color{1};
    // Ambient light on surfaces that face up (+z) and down.
    Vec3 skyColor{0.3f};
    Vec3 groundColor{0.1f};
    float shadowStrength = 1;

    Vec3 TowardSun() const { return rotation * Vec3(0, 0, -1); }
};

struct RenderSettings {
    // The screen's camera renders at this fraction of the screen's size and is scaled up.
    float renderScale = 1;
    int msaaSamples = 1;
    // How far from a camera the sun's shadow map reaches.
    float shadowDistance = 20;
};

// Macros defined in every shader that mentions them.
class KeywordSet {
public:
    void Set(std::string_view keyword, bool on);
    bool Has(std::string_view keyword) const;

private:
    std::vector<std::string> enabled;
};

// What holds for every draw.
struct Shading {
    RenderSettings settings;
    Sun sun;
    PropertyBlock globals;
    KeywordSet keywords;
};

} // namespace qeld::engine
