/*
 * Stores a burst as the starting values of its particles, from which any later moment can be
 * drawn. Playing it again replaces the particles, so one object serves many bursts in turn. The
 * emitters and the random source are only referred to and must outlive it.
 */
#pragma once

#include "engine/base/math/random.h"
#include "render/effects/pooled/effect_templates.h"
#include "render/effects/pooled/visual_effect.h"

#include <span>

namespace qeld {

// One burst of particles.
class ParticleEffect : public IVisualEffect {
public:
    ParticleEffect(std::span<const ParticleEmitter> emitters, engine::Random& random)
        : emitters(emitters), random(random) {}

    void Play(engine::Vec3 localPosition, double now) override;
    bool IsPlaying(double now) const override { return now - startTime < duration; }
    // Takes effect at the next Play, since particles copy their colour when emitted.
    void SetColor(engine::Color color) override { tint = color; }
    void Draw(EffectPainter& painter, double now) override;

private:
    struct Particle {
        const ParticleEmitter* emitter;
        engine::Vec3 start;
        engine::Vec3 velocity;
        engine::Vec3 spinAxis;
        engine::Color color;
        float delay;
        float life;
        float size;
    };

    Particle Emit(const ParticleEmitter& emitter, engine::Vec3 center, float angle);

    std::span<const ParticleEmitter> emitters;
    engine::Random& random;
    engine::Color tint = engine::Color::WHITE;
    std::vector<Particle> particles;
    double startTime = 0;
    // Seconds from the start to the end of the last particle. It is 0 before the first Play, so a
    // new object counts as idle.
    float duration = 0;
};

} // namespace qeld
