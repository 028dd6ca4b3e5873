// Sounds and effects of the content rules. A simulation without a runner has none.
#pragma once

#include "core/sound_effect_type.h"
#include "core/vfx_call.h"
#include "engine/base/math/math.h"

namespace qeld {

class Simulation;

void PlaySound(const Simulation& sim, SoundEffectType sound, engine::Vec2i cell);
void PlayEffect(const Simulation& sim, const VFXCall& call);

// The burst of particles that a harvested or eaten thing leaves.
void PlayHitEffect(const Simulation& sim, engine::Vec3 localPos, engine::Color color);

} // namespace qeld
