// The look and timing of the pooled effects: assets/Effects.json. Lengths are in cells, times in seconds.
#pragma once

#include "core/vfx_call.h"
#include "engine/base/math/curve.h"

#include <map>
#include <optional>
#include <vector>

namespace qeld {

namespace engine {
class JsonView;
}

// Throws some copies of a mesh outward and up. Each pair is a range to pick from.
struct ParticleEmitter {
    MeshId mesh;
    int count = 1;
    // Without a colour the particles take the effect's.
    std::optional<engine::Color> color;
    std::optional<engine::Color> endColor;
    // They start on a ring of this radius, this far above the effect.
    float radius = 0;
    float height = 0;
    engine::Vec2 delay{0};
    engine::Vec2 life{1};
    engine::Vec2 size{1};
    engine::Vec2 outwardSpeed{0};
    engine::Vec2 upwardSpeed{0};
    float gravity = 0;
    // How quickly the start speed is lost, per second.
    float drag = 0;
    // Degrees per second. Particles without spin stay upright.
    float spin = 0;
    engine::Curve sizeOverLife{{{0, 0.3f, 0, 6}, {0.2f, 1}, {0.55f, 0.9f}, {1, 0, -3, 0}}};
};

struct PopupTemplate {
    float popup_time = 0.1f;
    float life_time = 1;
    float fontSize = 0.5f;
};

struct PrintSignTemplate {
    // Both run over the share of the lifetime that has passed.
    engine::Curve growCurve;
    engine::Curve fadeCurve;
    float startTimeOffset = 0;
    // How long the writing takes from left to right.
    float droneAnimDuration = 0;
    float lifetime = 1;
    float riseHeight = 0;
    int maxStringLength = 0;
    float fontSize = 0.5f;
    // Where it is written, above the drone.
    float height = 0;
};

struct EffectTemplates {
    // Throws JsonError when an effect is missing or could not be seen.
    static EffectTemplates Read(const engine::JsonView& table);
    // The shipped ones, read on first use.
    static const EffectTemplates& Get();

    std::map<VFXType, std::vector<ParticleEmitter>> bursts;
    PopupTemplate textPopup;
    PrintSignTemplate printSign;
};

} // namespace qeld
