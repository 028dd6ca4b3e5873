/*
 * Picks all random values of a burst when it is played, then works out each particle's position,
 * turn, size and colour from its age alone. Since nothing is stepped from frame to frame, the
 * frame rate does not alter the paths. Play also finds the duration after which the pool may reuse
 * the object.
 */
#include "render/effects/pooled/particle_effect.h"

#include "render/effects/pooled/effect_painter.h"

namespace qeld {

using namespace engine;

void ParticleEffect::Play(Vec3 localPosition, double now) {
    startTime = now;
    duration = 0;
    particles.clear();
    for (const ParticleEmitter& emitter : emitters) {
        // Each particle gets its own sector of the ring, so that even a small burst is round.
        const float sector = 2 * PI / static_cast<float>(emitter.count);
        for (int i = 0; i < emitter.count; ++i) {
            // With 4 particles a sector is 90 degrees, so particle 2 with a random 0.5 starts at
            // 225 degrees.
            particles.push_back(
                Emit(emitter, localPosition, (static_cast<float>(i) + random.NextFloat()) * sector));
            // The burst lasts until its last particle ends: a delay of 0.2 and a life of 0.5 keep
            // it playing for at least 0.7 s.
            duration = std::max(duration, particles.back().delay + particles.back().life);
        }
    }
}

ParticleEffect::Particle ParticleEffect::Emit(const ParticleEmitter& emitter, Vec3 center, float angle) {
    const auto pick = [&](Vec2 range) { return random.Range(range.x, range.y); };
    const Vec2 outward(std::cos(angle), std::sin(angle));
    return {.emitter = &emitter,
            .start = center + Vec3(outward * emitter.radius, emitter.height),
            .velocity = Vec3{outward * pick(emitter.outwardSpeed), pick(emitter.upwardSpeed)},
            .spinAxis = random.OnUnitSphere(),
            .color = emitter.color.value_or(tint),
            .delay = pick(emitter.delay),
            .life = pick(emitter.life),
            .size = pick(emitter.size)};
}

void ParticleEffect::Draw(EffectPainter& painter, double now) {
    for (const Particle& particle : particles) {
        const ParticleEmitter& emitter = *particle.emitter;
        const float age = static_cast<float>(now - startTime) - particle.delay;
        const float progress = age / particle.life;
        // Below 0 the particle still waits out its delay. At 1 its life is over, though others of
        // the burst may go on.
        if (progress < 0 || progress >= 1)
            continue;
        // The start speed fades exponentially, and this is its integral over the age. With a drag
        // of 2 a particle has covered 0.43 of its speed after 1 s and never gets past 0.5. Without
        // drag the formula would divide by 0. Gravity is added separately and is not slowed.
        const float coasted = emitter.drag > 0 ? (1 - std::exp(-emitter.drag * age)) / emitter.drag : age;
        const Vec3 position =
            particle.start + particle.velocity * coasted - Vec3(0, 0, emitter.gravity * age * age / 2);
        // Adding the life to the age gives particles of different lives different starting angles,
        // while a spin of 0 still gives no turn.
        painter.AddParticle(emitter.mesh, position,
                            AngleAxis(emitter.spin * (age + particle.life), particle.spinAxis),
                            particle.size * emitter.sizeOverLife.Evaluate(progress),
                            Lerp(particle.color, emitter.endColor.value_or(particle.color), progress));
    }
}

} // namespace qeld
