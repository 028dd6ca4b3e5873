/*
 * Shades graphics under the pointer and gives them their resting colours back. Each event updates
 * one flag, and Repaint first removes the old tints, then applies new ones if the pointer is
 * inside and any control on the object is interactable.
 */
#include "ui/widgets/hover_tint.h"

#include "engine/canvas/widgets/selectable.h"
#include "ui/widgets/simple_button.h"

namespace qeld {

using namespace engine;

void HoverTint::Tint::Remove() {
    // An empty `hover` equals no colour, so this does nothing for a graphic without a tint.
    if (graphic && hover == graphic->GetColor())
        graphic->SetColor(rest);
    hover.reset();
}

void HoverTint::Tint::Apply(const Color& color) {
    rest = graphic->GetColor();
    hover = color;
    graphic->SetColor(color);
}

void HoverTint::AddFill(Graphic& graphic) {
    fills.push_back({&graphic});
    Repaint();
}

void HoverTint::OnPointerEnter(PointerEvent& event) {
    pointerInside = SimpleButton::IsMouse(event);
    Repaint();
}

void HoverTint::OnPointerExit(PointerEvent&) {
    pointerInside = false;
    Repaint();
}

void HoverTint::OnDisable() {
    pointerInside = false;
    Repaint();
}

void HoverTint::LateUpdate() {
    // Repeated each frame to catch outside changes: a fill set to red meanwhile keeps red as its
    // resting colour and is shaded from that.
    if (pointerInside)
        Repaint();
}

void HoverTint::Repaint() {
    const Selectable* control = Owner().Get<Selectable>();
    const bool hover = pointerInside && (!control || control->IsInteractable());

    bool fillShown = false;
    for (Tint& fill : fills) {
        fill.Remove();
        if (hover && fill.graphic && fill.graphic->IsActiveAndEnabled() && fill.graphic->GetColor().a > 0) {
            fill.Apply(PortPalette::Hover(fill.graphic->GetColor()));
            fillShown = true;
        }
    }
    wash.Remove();
    if (hover && !fillShown && wash.graphic)
        wash.Apply(PortPalette::HoverWash());

    if (std::exchange(hovered, hover) != hover)
        hoverChanged.Raise(hover);
}

} // namespace qeld
