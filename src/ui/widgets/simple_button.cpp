/*
 * Runs a button drawn from a face, a label and a shadow that serves as its lip. The pointer
 * handlers only record what the pointer does; Refresh derives hover and push from that, and on a
 * change sinks the content and repaints. Paint takes off the old hover shades, colours the parts
 * from the chosen source and shades the hover targets anew. A click counts only if the button
 * responds and its press was not ignored.
 */
#include "ui/widgets/simple_button.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/scene/time.h"
#include "ui/layout/layout_elements.h"
#include "ui/sound/ui_sounds.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float FADED_LABEL_ALPHA = 0.5f;

} // namespace

void SimpleButton::OnCreated() {
    // Only the button's own object may catch the pointer, so its children cannot take events from
    // it. Without a graphic there, a RayTarget fills in.
    for (Graphic* graphic : Owner().GetAllInChildren<Graphic>())
        graphic->rayTarget = &graphic->Owner() == &Owner();
    if (!Owner().Get<Graphic>())
        Owner().Add<RayTarget>();

    // A face colour set before creation wins over the one the graphic came with.
    if (parts.face && !authoredFaceColor)
        authoredFaceColor = parts.face->GetColor();
    if (parts.label)
        authoredLabelColor = parts.label->GetColor();
    if (parts.labelOnOneLine && TextLabel())
        OneLineLabel::Apply(*TextLabel());
    ApplyDepth();
    Paint();
}

void SimpleButton::OnDisable() {
    // Clearing the flags first lets Refresh raise a pushed face again before the button goes off.
    pointerDown = pointerInside = mouseHovering = false;
    Refresh();
    ThemedWidget::OnDisable();
}

void SimpleButton::SetInteractable(bool value) {
    interactable = value;
    Refresh();
}

bool SimpleButton::LabelFaded() const {
    // The group's alpha is the only record of fading, so Paint can recolour the label without
    // undoing it.
    const CanvasGroup* fade = parts.label ? parts.label->Owner().Get<CanvasGroup>() : nullptr;
    return fade && fade->Alpha() < 1;
}

void SimpleButton::SetLabelFaded(bool faded) {
    if (!parts.label || faded == LabelFaded())
        return;
    CanvasGroup* fade = parts.label->Owner().Get<CanvasGroup>();
    (fade ? *fade : parts.label->Owner().Add<CanvasGroup>()).SetAlpha(faded ? FADED_LABEL_ALPHA : 1);
}

void SimpleButton::SetDepthScale(float scale) {
    if (scale <= 0 || Approximately(scale, depthScale))
        return;
    depthScale = scale;
    ApplyDepth();
}

void SimpleButton::SetFaceColor(const Color& color) {
    authoredFaceColor = color;
    Paint();
}

void SimpleButton::SetFaceColor(PortColor faceColor, PortColor labelColor) {
    parts.colorSource = ColorSource::Palette;
    paletteFace = faceColor;
    paletteLabel = labelColor;
    Paint();
}

void SimpleButton::SetOwnColors(const Color& faceColor, const Color& labelColor) {
    parts.colorSource = ColorSource::OwnFace;
    // Set first, because SetFaceColor paints at once.
    authoredLabelColor = labelColor;
    SetFaceColor(faceColor);
}

Label* SimpleButton::TextLabel() const {
    return dynamic_cast<Label*>(parts.label.Get());
}

float SimpleButton::WidthForLabel() const {
    const LayoutGroup* group = Owner().Get<LayoutGroup>();
    // A padding total of 20 across and a label 80 wide give 2 * 20 + 80 = 120.
    return (group ? 2 * group->Padding().Total().x : 0) + (TextLabel() ? TextLabel()->PreferredWidth() : 0);
}

void SimpleButton::OnPointerEnter(PointerEvent& event) {
    pointerInside = true;
    mouseHovering = IsMouse(event);
    if (mouseHovering && Responds())
        UISounds::Hover();
    Refresh();
}

void SimpleButton::OnPointerExit(PointerEvent&) {
    pointerInside = mouseHovering = false;
    Refresh();
}

void SimpleButton::OnPointerMove(PointerEvent& event) {
    // A mouse move can only turn hovering on; leaving, disabling or lifting a pen turns it off.
    mouseHovering |= event.kind == PointerKind::Mouse;
    Refresh();
}

void SimpleButton::OnPointerDown(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    pointerDown = pointerInside = true;
    // Decided once per press and kept for the click: with a limit of 5.0, a press at 4.9 released
    // at 5.2 still does not click.
    pressIgnored = Time::UnscaledNow() < ignoresPressesUntil;
    if (Responds() && !pressIgnored)
        UISounds::Press();
    Refresh();
}

void SimpleButton::OnPointerUp(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    pointerDown = false;
    mouseHovering &= event.kind != PointerKind::Pen;
    Refresh();
}

void SimpleButton::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary() && Responds() && !pressIgnored)
        onClick.Raise();
}

bool SimpleButton::Responds() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetRect());
}

void SimpleButton::Refresh() {
    const bool hover = mouseHovering && Responds();
    // Dragging off the button raises it, and coming back while still down pushes it again.
    const bool push = pointerDown && pointerInside && !pressIgnored && Responds();
    if (hover == hovered && push == pushed)
        return;
    if (push != pushed) {
        const float depth = push ? StickOut() * parts.pushFraction : 0;
        // With a lip of 8 and a fraction of 0.5, a push sinks by 4 and the release by -4. StickOut
        // is measured only when a push begins, so the face is at rest then.
        Sink(depth - std::exchange(appliedDepth, depth));
    }
    hovered = hover;
    pushed = push;
    // Comes last, since FaceColor reads the pushed state and the applied depth.
    Paint();
}

bool SimpleButton::UsesThemeStates(const ColorTheme* theme) const {
    return theme && parts.face &&
           (parts.colorSource == ColorSource::ThemeButton ||
            (parts.colorSource == ColorSource::Palette && paletteFace == PortColor::Button));
}

Color SimpleButton::FaceColor(const ColorTheme* theme) const {
    // The theme has its own hover and pressed colours here, so Paint adds no shade on top.
    if (UsesThemeStates(theme)) {
        const ColorTheme::SelectableColors& states = theme->ui.button;
        return pushed ? states.pressed : hovered ? states.highlighted : states.normal;
    }
    // Needs a face, even when an authored colour exists. PaintParts checks for it before it asks
    // for any colour.
    Color color = authoredFaceColor.value_or(parts.face->GetColor());
    if (parts.colorSource == ColorSource::Palette)
        color = PortPalette::Current(paletteFace);
    else if (parts.colorSource == ColorSource::ThemeWindowFrame && theme)
        color = theme->ui.windowFrame;
    // A button that cannot sink shows the push by darkening instead.
    return pushed && appliedDepth <= 0 ? ShadowOf(color) : color;
}

Color SimpleButton::LabelColor(const ColorTheme* theme) const {
    if (parts.labelUsesShadowColor)
        return ShadowOf(FaceColor(theme));
    if (parts.colorSource == ColorSource::ThemeButton && theme)
        return theme->ui.buttonText;
    return parts.colorSource == ColorSource::Palette ? PortPalette::Current(paletteLabel)
                                                     : authoredLabelColor;
}

// Hover shades come off first, so that they are always taken from resting colours.
void SimpleButton::Paint() {
    // The list is emptied as it is read, so each shade is undone once.
    for (const auto& [graphic, color] : std::exchange(restColors, {})) {
        if (graphic)
            graphic->SetColor(color);
    }
    const ThemePtr theme = ThemeManager::Theme();
    PaintParts(theme.get());
    if (!hovered || UsesThemeStates(theme.get()))
        return;
    for (const Ref<Graphic>& target : parts.hoverTargets) {
        // The resting colour is stored first and the shade made from that stored copy, so repeated
        // painting does not darken it further.
        if (target)
            target->SetColor(PortPalette::Hover(restColors.emplace_back(target, target->GetColor()).second));
    }
}

void SimpleButton::PaintParts(const ColorTheme* theme) {
    if (parts.colorSource == ColorSource::None || !parts.face)
        return;
    const Color face = FaceColor(theme);
    if (parts.label)
        parts.label->SetColor(LabelColor(theme));
    if (parts.shadow)
        parts.shadow->SetColor(ShadowOf(face));
    parts.face->SetColor(face);
}

void SimpleButton::ApplyDepth() {
    if (!parts.face || !parts.shadow || !parts.shadow->Owner().IsActive())
        return;
    const RectTransform& face = parts.face->GetRect();
    RectTransform& shadow = parts.shadow->GetRect();
    // The two bottom offsets can be compared only under the same parent and with the same lower
    // anchor.
    if (face.ParentRect() != shadow.ParentRect() || face.AnchorMin().y != shadow.AnchorMin().y)
        return;
    // Adds the sunk distance back, so a scale set during a press gives the same lip as one set at
    // rest: an offset of 4 with depth 4 counts as 8.
    const float restingBottom = face.OffsetMin().y + appliedDepth;
    shadow.SetOffsets({shadow.OffsetMin().x, restingBottom - depthScale * StickOutOf(parts.depth)},
                      shadow.OffsetMax());
}

float SimpleButton::StickOut() const {
    if (!parts.face || !parts.shadow || !parts.shadow->IsActiveAndEnabled())
        return 0;
    // Both bottoms are measured in the button's own space, and a shadow that ends above the face's
    // bottom counts as no lip.
    return std::max(parts.face->GetRect().RectIn(GetRect()).min.y -
                        parts.shadow->GetRect().RectIn(GetRect()).min.y,
                    0.0f);
}

// The lip's top follows the face and its bottom stays. Children in the layout move through its padding.
void SimpleButton::Sink(float distance) {
    if (distance == 0)
        return;
    const Vec2 down(0, -distance);
    // A layout group places its children itself, so moving them directly would not last.
    LayoutGroup* group = Owner().Get<LayoutGroup>();
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        RectTransform* child = GetRect().ChildRect(i);
        if (parts.shadow && child == &parts.shadow->GetRect())
            child->SetOffsets(child->OffsetMin(), child->OffsetMax() + down);
        else if (child && (!group || IgnoresLayout(*child)))
            child->SetAnchoredPosition(child->AnchoredPosition() + down);
    }
    if (group) {
        Edges padding = group->Padding();
        // Top and bottom change by opposite amounts, so the total padding stays the same. A depth
        // of 2.8 adds 3 to the top, and the release takes the same 3 away.
        padding.top += std::nearbyint(distance);
        padding.bottom -= std::nearbyint(distance);
        group->SetPadding(padding);
    }
}

} // namespace qeld
