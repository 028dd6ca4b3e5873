/*
 * Paints one of three looks on a button and makes the icon pulse while there is an issue. SetLook
 * records the look; once Start has run, Apply paints it and restarts the pulse clock, from which
 * Update scales the icon. Presses are passed on through the clicked event.
 */
#include "menus/title/cloud_button.h"

#include "engine/canvas/draw/image.h"
#include "engine/scene/time.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/simple_button.h"

#include <cmath>
#include <numbers>

namespace qeld {
namespace {

struct LookStyle {
    PortColor face;
    Icon icon;
};

LookStyle StyleOf(ELook look) {
    switch (look) {
    case ELook::Issue: return {PortColor::Accent, Icon::CloudAlert};
    case ELook::SignedOut: return {PortColor::Button, Icon::CloudOff};
    default: return {PortColor::Button, Icon::CloudDone};
    }
}

} // namespace

float CloudButton::PulseAt(float seconds) {
    // The wave goes from 0 to 1 and back once per PULSE_SECONDS: the scale is 1 at 0 s, 1.08 at
    // 0.8 s and 1 again at 1.6 s.
    const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * seconds / PULSE_SECONDS);
    return 1 + (PULSE_SCALE - 1) * wave;
}

void CloudButton::OnCreated() {
    if (engine::Object* found = Owner().FindDescendant("Icon"))
        icon = found->Get<engine::Image>();
    Keep(button.onClick.Subscribe([this] { clicked.Raise(); }));
}

void CloudButton::Start() {
    started = true;
    Apply();
}

void CloudButton::SetLook(ELook value) {
    if (started && value == look)
        return;
    look = value;
    if (started)
        Apply();
}

void CloudButton::Apply() {
    const LookStyle style = StyleOf(look);
    button.SetFaceColor(style.face, look == ELook::Issue ? PortColor::AccentInk : PortColor::ButtonText);
    if (icon)
        icon->SetSprite(SpriteOf(style.icon));
    // Undoes a swell left by an issue, since Update leaves the scale alone in the other looks.
    SetIconScale(1);
    pulseStartedAt = engine::Time::UnscaledNow();
}

void CloudButton::Update() {
    if (look == ELook::Issue)
        SetIconScale(PulseAt(static_cast<float>(engine::Time::UnscaledNow() - pulseStartedAt)));
}

void CloudButton::OnDisable() {
    SetIconScale(1);
}

void CloudButton::SetIconScale(float scale) {
    if (icon)
        icon->Owner().GetTransform().SetLocalScale(engine::Vec3(scale));
}

} // namespace qeld
