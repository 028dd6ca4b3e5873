#include "keyboard/widget/keyboard_rgb.h"

#include "engine/canvas/draw/image.h"
#include "engine/scene/time.h"
#include "keyboard/widget/keyboard_key.h"

#include <algorithm>

namespace qeld {
namespace {

engine::Vec2 CentreIn(const KeyboardKey& key) {
    const engine::RectTransform& face = key.Background().GetRect();
    const engine::RectTransform* board = key.GetRect().ParentRect();
    return board ? face.RectIn(*board).Center() : engine::Vec2(0);
}

} // namespace

void KeyboardRgb::SetSettings(const KeyboardBacklightSettings* value) {
    if (value)
        fading = value;
    settings = value;
}

void KeyboardRgb::OnKeyPressed(const KeyboardKey& key, float) {
    if (!settings)
        return;
    ripples[static_cast<size_t>(nextRipple)] = {CentreIn(key), engine::Time::UnscaledNow(), 1};
    nextRipple = (nextRipple + 1) % MAX_RIPPLES;
}

void KeyboardRgb::Update(std::span<KeyboardKey* const> keys, engine::Vec2 keyboardSize, float keyHeight) {
    const KeyboardBacklightSettings* shown = settings ? settings : fading;
    if (!shown || (!settings && level <= 0))
        return;
    const float step = engine::Time::UnscaledDeltaTime() / std::max(shown->fadeSeconds, 0.001f);
    level = std::clamp(level + (settings ? step : -step), 0.0f, 1.0f);
    const double now = engine::Time::UnscaledNow();
    const engine::Vec2 size = glm::max(keyboardSize, engine::Vec2(1));
    for (KeyboardKey* key : keys) {
        const engine::Vec2 centre = CentreIn(*key);
        const engine::Vec2 across = (centre - engine::Vec2(-size.x / 2, 0)) / size.x;
        const engine::Color light = BacklightColor(*shown, across, centre, keyHeight, ripples, now, level);
        key->SetLight(light, shown->labelTint * level);
    }
}

} // namespace qeld
