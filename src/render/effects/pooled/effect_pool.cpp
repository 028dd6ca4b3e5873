/*
 * Starts, reuses and draws a farm's pooled effects. A request passes a rate check, may have its
 * type swapped, and then goes to an idle object of that type, or to a new one if all are busy.
 * Objects are not removed, so each type's list grows to the largest number that played at once.
 * The start times and the time of the last explosion carry over between calls and rely on `now`
 * not running backwards.
 */
#include "render/effects/pooled/effect_pool.h"

#include "render/effects/pooled/particle_effect.h"
#include "render/effects/pooled/text_effects.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr double RATE_WINDOW_SECONDS = 1;
// A chain of explosions would hide the farm in smoke.
constexpr double LOW_SMOKE_EXPLOSION_INTERVAL = 0.5;

} // namespace

bool EffectPool::Play(const VFXCall& call, double now, float limit) {
    if (!Admit(call.effect, now, limit))
        return false;
    IVisualEffect& effect = GetEffectObject(Substitute(call.effect, now), now);
    if (call.changeColor)
        effect.SetColor(call.color);
    effect.SetText(call.text);
    effect.Play(call.localPos, now);
    return true;
}

bool EffectPool::Admit(VFXType type, double now, float limit) {
    // The times are appended in order, so they are sorted and a binary search finds the first one
    // still inside the window.
    effectStartTimes.erase(effectStartTimes.begin(),
                           std::ranges::lower_bound(effectStartTimes, now - RATE_WINDOW_SECONDS));
    // With a limit of 50, 25 recent starts give a load of 0.5 and a drop chance of 0.25. A limit
    // of zero or less counts as full load and avoids the division.
    const float load = limit > 0 ? static_cast<float>(effectStartTimes.size()) / limit : 1;
    if (random.NextFloat() < load * load && type != VFXType::print_sign)
        return false;
    // Signs are recorded too, so they raise the load for the other effects.
    effectStartTimes.push_back(now);
    return true;
}

VFXType EffectPool::Substitute(VFXType type, double now) {
    if (type != VFXType::explosion)
        return type;
    // The time is replaced at each explosion that was let through, so a chain stays low on smoke:
    // with explosions at 0, 0.4 and 0.8 s only the first is a full one.
    const bool followsAnother = now - std::exchange(lastExplosionTime, now) < LOW_SMOKE_EXPLOSION_INTERVAL;
    return followsAnother ? VFXType::explosion_low_smoke : type;
}

IVisualEffect& EffectPool::GetEffectObject(VFXType type, double now) {
    auto& effects = effectPool[type];
    const auto idle =
        std::ranges::find_if(effects, [now](const auto& effect) { return !effect->IsPlaying(now); });
    return idle != effects.end() ? **idle : *effects.emplace_back(Create(type));
}

std::unique_ptr<IVisualEffect> EffectPool::Create(VFXType type) {
    switch (type) {
    case VFXType::print_sign: return std::make_unique<PrintSign>(templates.printSign);
    case VFXType::text_popup: return std::make_unique<PopupEffect>(templates.textPopup);
    // `at` throws for a type that has no burst template. The effect keeps a view of the emitters,
    // so the templates must outlive the pool.
    default: return std::make_unique<ParticleEffect>(templates.bursts.at(type), random);
    }
}

void EffectPool::Draw(const EffectFrame& frame, double now) {
    for (const auto& [type, effects] : effectPool) {
        for (const auto& effect : effects) {
            if (effect->IsPlaying(now))
                effect->Draw(painter, now);
        }
    }
    painter.Flush(frame);
}

int EffectPool::CountPlaying(VFXType type, double now) const {
    const auto found = effectPool.find(type);
    if (found == effectPool.end())
        return 0;
    return static_cast<int>(
        std::ranges::count_if(found->second, [now](const auto& effect) { return effect->IsPlaying(now); }));
}

size_t EffectPool::Size() const {
    size_t size = 0;
    for (const auto& [type, effects] : effectPool)
        size += effects.size();
    return size;
}

} // namespace qeld
