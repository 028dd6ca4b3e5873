#pragma once

#include "core/mesh_id.h"
#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <array>
#include <optional>

namespace qeld {

enum class CrumbleEffectKind {
    Crumble,
    // Meant to be noticed: it has its own size curve and does not hurry out of the drone's way.
    SpecialCrumble,
    // Only its decoration is drawn, as for a piece of bamboo.
    InvisibleBlock,
    BlockBreak,
    SlidingBlock,
    SlideAndPop,
};

struct CrumbleDecoration {
    MeshId mesh;
    engine::Quat localRotation{1, 0, 0, 0};
};

// A block that has left the grid for a moment, or for good. Everything is in the farm's local space.
struct CrumbleEffect {
    CrumbleEffectKind kind = CrumbleEffectKind::Crumble;
    bool wasPushedByExplosion = false;
    engine::Vec3 localPosition{0}; // the cube's centre
    float scale = 1;
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 velocity{0};
    engine::Vec3 angularVelocity{0}; // degrees per second
    float elapsedTime = 0;           // negative while it waits
    float lifetime = 0;

    engine::Vec2i targetCell{0};               // of a slide
    std::optional<engine::Vec3> popVelocity{}; // of a pop; without one it rolls downhill
    engine::Vec3 breakRotationAxis{0};

    engine::Color color{0, 0, 0, 0};
    // One for each face but the bottom; most have no mesh.
    std::array<CrumbleDecoration, 5> decorations{};

    bool IsSliding() const {
        return kind == CrumbleEffectKind::SlidingBlock || kind == CrumbleEffectKind::SlideAndPop;
    }
    bool IsTumbling() const { return !IsSliding() && kind != CrumbleEffectKind::BlockBreak; }
};

} // namespace qeld
