/*
 * Passes sounds and effects on to the simulation's runner and drops them if there is none, so that
 * callers need no check of their own.
 */
#include "content/feedback.h"

#include "sim/sim_runner.h"
#include "sim/simulation.h"

namespace qeld {

void PlaySound(const Simulation& sim, SoundEffectType sound, engine::Vec2i cell) {
    if (sim.simRunner)
        sim.simRunner->PlaySound(sound, cell);
}

void PlayEffect(const Simulation& sim, const VFXCall& call) {
    if (sim.simRunner)
        sim.simRunner->PlayEffect(call);
}

void PlayHitEffect(const Simulation& sim, engine::Vec3 localPos, engine::Color color) {
    PlayEffect(sim, {.effect = VFXType::hit, .localPos = localPos, .changeColor = true, .color = color});
}

} // namespace qeld
