#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <string_view>

namespace qeld {

class EffectPainter;

// A short effect that the pool plays again and again. What it shows depends only on the game time since
// it was played, so it needs no update, and ends on time also while the farm is hidden.
class IVisualEffect {
public:
    virtual ~IVisualEffect() = default;

    // Colour and text are set before this.
    virtual void Play(engine::Vec3 localPosition, double now) = 0;
    virtual bool IsPlaying(double now) const = 0;

    // An effect that has no colour or no text of its own ignores these.
    virtual void SetColor(engine::Color /*color*/) {}
    virtual void SetText(std::u16string_view /*text*/) {}

    virtual void Draw(EffectPainter& painter, double now) = 0;
};

} // namespace qeld
