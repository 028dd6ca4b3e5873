#pragma once

#include "engine/base/math/random.h"
#include "render/effects/pooled/effect_painter.h"
#include "render/effects/pooled/effect_templates.h"
#include "render/effects/pooled/visual_effect.h"

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace qeld {

// Plays the short effects of one farm, reusing those that have ended.
//
// The chance that a request is dropped grows with the square of the last second's starts, so light use is
// hardly thinned and a flood levels off at the limit. A printed sign is never dropped.
class EffectPool {
public:
    EffectPool(const EffectTemplates& templates, engine::Random& random)
        : templates(templates), random(random) {}

    // False when the request was dropped. `limit` is in starts per second.
    bool Play(const VFXCall& call, double now, float limit);

    void Draw(const EffectFrame& frame, double now);

    int CountPlaying(VFXType type, double now) const;
    // Playing or waiting for reuse.
    size_t Size() const;

private:
    bool Admit(VFXType type, double now, float limit);
    VFXType Substitute(VFXType type, double now);
    IVisualEffect& GetEffectObject(VFXType type, double now);
    std::unique_ptr<IVisualEffect> Create(VFXType type);

    const EffectTemplates& templates;
    engine::Random& random;
    std::map<VFXType, std::vector<std::unique_ptr<IVisualEffect>>> effectPool;
    std::vector<double> effectStartTimes;
    double lastExplosionTime = -std::numeric_limits<double>::infinity();
    EffectPainter painter;
};

} // namespace qeld
