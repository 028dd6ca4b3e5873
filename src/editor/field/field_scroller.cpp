/*
 * Shows a text larger than its viewport by moving the label's anchored position.
 * KeepCaretInViewport follows the caret in both axes and runs again when the field is resized,
 * while the wheel and the scrollbar change the vertical offset alone. Vertical moves end in
 * SetVerticalOffset, which clamps them to the current overflow and updates the scrollbar, and
 * which does nothing in a single-line field or with scrolling off.
 */
#include "editor/field/field_scroller.h"

#include "editor/field/code_input_field.h"
#include "editor/field/field_caret.h"
#include "engine/canvas/widgets/scrollbar.h"

namespace qeld {

using namespace engine;

namespace {

// The least movement that brings `inner` inside `outer`.
Vec2 ShiftInto(const Rect& inner, const Rect& outer) {
    // An inner range of 90 to 110 in an outer one of 0 to 100 gives max(-10, -90) = -10. If inner
    // is the larger, the lower edges line up.
    return glm::max(glm::min(outer.max - inner.max, 0.0f), outer.min - inner.min);
}

} // namespace

FieldScroller::FieldScroller(CodeInputField& field) : field(&field) {}

bool FieldScroller::ScrollsVertically() const {
    return field->options.textScrollingEnabled && field->options.lineType != LineType::SingleLine;
}

float FieldScroller::Overflow() const {
    return std::max(field->TextComponent().Layout().RenderedSize().y - field->TextViewport().Size().y, 0.0f);
}

void FieldScroller::SetVerticalScrollbar(Scrollbar& bar) {
    scrollbar = bar;
    // The bar runs the other way round: value 1 is offset 0, the start of the text, and value 0 is
    // the full overflow.
    Keep(bar.changed.Subscribe([this](float value) { SetVerticalOffset((1 - value) * Overflow()); }));
}

void FieldScroller::SetVerticalOffset(float offset) {
    if (!ScrollsVertically())
        return;
    const float overflow = Overflow();
    offset = std::clamp(offset, 0.0f, overflow);
    RectTransform& text = field->TextComponent().GetRect();
    text.SetAnchoredPosition({text.AnchoredPosition().x, offset});
    if (scrollbar) {
        const float view = field->TextViewport().Size().y;
        // The handle covers the visible share: a view of 100 with an overflow of 300 gives 0.25.
        // The value is set without notice because the bar's event would call this method again.
        scrollbar->SetHandleSize(InverseLerp(0, view + overflow, view));
        scrollbar->SetValueWithoutNotice(1 - InverseLerp(0, overflow, offset));
    }
}

void FieldScroller::KeepCaretInViewport() {
    if (!field->options.textScrollingEnabled)
        return;
    Label& label = field->TextComponent();
    const Rect view = field->TextViewport().RectIn(label.GetRect());
    const Rect caret = field->Caret().CaretRect();
    const Vec2 offset = label.GetRect().AnchoredPosition();
    // Without focus the line goes back to its start, but the vertical offset stays.
    const Vec2 wanted = field->IsFocused() ? offset + ShiftInto(caret, view) : Vec2(0, offset.y);
    // Deleting at the end of a shifted line gives the room back.
    const float overflow = std::max(label.Layout().RenderedSize().x + caret.Width() - view.Width(), 0.0f);
    // A shift to the left is negative. With a text of 300, a caret of 2 and a view of 200, an old
    // shift of -150 becomes -102.
    label.GetRect().SetAnchoredPosition(
        {field->options.suppressHorizontalViewportShift ? 0 : std::max(wanted.x, -overflow), offset.y});
    // Comes last, because the call above writes the old vertical offset back.
    SetVerticalOffset(wanted.y);
}

void FieldScroller::OnRectResized() {
    Widget::OnRectResized();
    KeepCaretInViewport();
}

void FieldScroller::OnWheel(PointerEvent& event) {
    if (!ScrollsVertically())
        return Send(FindHandlerObject<IWheelHandler>(Owner().Parent()), &IWheelHandler::OnWheel, event);
    Label& label = field->TextComponent();
    // The offset grows as the text moves up, so a positive wheel step lowers it.
    SetVerticalOffset(label.GetRect().AnchoredPosition().y -
                      event.wheel.y * scrollSensitivity * label.Layout().Line(0).Height());
}

} // namespace qeld
