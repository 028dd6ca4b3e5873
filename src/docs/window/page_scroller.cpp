/*
 * Reads, restores and moves the vertical place of a page. Place and ReturnTo work with normalized
 * positions, while JumpToTop and the selection scroll set the content's anchored y, which runs
 * from 0 at the top to Overflow at the bottom. Update finds the field in which a selection is
 * dragged, asks for a direction and moves one line whenever the interval has passed.
 */
#include "docs/window/page_scroller.h"

#include "editor/field/code_input_field.h"
#include "editor/field/field_pointer.h"
#include "engine/canvas/draw/label.h"
#include "engine/scene/time.h"

namespace qeld {
namespace {

// A page that overflows by no more than this counts as fitting, so Place gives TOP and ReturnLater
// moves nothing.
constexpr float LEAST_OVERFLOW = 1;
constexpr float MAX_EDGE_BAND_SHARE = 0.25f;

// Nothing between a page's texts and its viewport is scaled, so this holds in the viewport too.
float LineHeight(const CodeInputField& field) {
    engine::Label& label = field.TextComponent();
    const float height = label.Layout().Line(0).Height();
    return height > 0 ? height : label.FontSize();
}

} // namespace

float PageScroller::Overflow() const {
    return std::max(0.0f, Content()->Size().y - Viewport().Size().y);
}

float PageScroller::Place() const {
    return Overflow() > LEAST_OVERFLOW ? std::clamp(NormalizedPosition().y, 0.0f, TOP) : TOP;
}

void PageScroller::JumpToTop() {
    returning.Cancel();
    StopMovement();
    Content()->SetAnchoredPosition(engine::Vec2(0));
}

void PageScroller::ReturnTo(float place) {
    returning.Cancel();
    returning = ReturnLater(place);
}

engine::Task<> PageScroller::ReturnLater(float place) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (Overflow() > LEAST_OVERFLOW) {
        SetNormalizedPosition(engine::Y, place);
        StopMovement();
    }
}

void PageScroller::Update() {
    CodeInputField* field = FieldPointer::TouchSelectionDragField();
    const int direction = field && field->Owner().IsInside(Owner()) ? SelectionDragDirection(*field) : 0;
    if (direction != 0)
        return ScrollWithSelectionDrag(*field, direction);
    // Reset so that the next drag scrolls at once and begins again with the interval for repeat 0.
    nextSelectionScrollTime = 0;
    selectionScrollRepeats = 0;
}

int PageScroller::SelectionDragDirection(const CodeInputField& field) const {
    // Dereferenced unchecked, so the field must have a touch drag under way, as the one that
    // Update passes does.
    const FieldPointer::DragPoints drag = *field.Pointer().TouchSelectionDrag();
    const engine::Rect view = Viewport().LocalRect();
    const engine::Rect text = field.GetRect().RectIn(Viewport());
    const float band = std::min(LineHeight(field), MAX_EDGE_BAND_SHARE * view.Height());
    const float finger = Viewport().ToLocal(drag.pointer).y;

    // A handle hangs below its text, so upward it is the text that must reach the edge.
    const bool atTop = field.Pointer().IsHandleDragging() ? Viewport().ToLocal(drag.probe).y > view.max.y
                                                          : finger > view.max.y - band;
    if (atTop)
        return text.max.y > view.max.y ? -1 : 0;
    return finger < view.min.y + band && text.min.y < view.min.y ? 1 : 0;
}

void PageScroller::ScrollWithSelectionDrag(CodeInputField& field, int direction) {
    const double now = engine::Time::UnscaledNow();
    if (now < nextSelectionScrollTime)
        return;
    nextSelectionScrollTime = now + FieldPointer::SelectionDragScrollInterval(selectionScrollRepeats++);

    const engine::Vec2 from = Content()->AnchoredPosition();
    // Adding to y moves down: from 90, with lines of 20 and an overflow of 100, a step down ends
    // at 100 and a step up at 70.
    const float to = std::clamp(from.y + static_cast<float>(direction) * LineHeight(field), 0.0f, Overflow());
    Content()->SetAnchoredPosition({from.x, to});
    StopMovement();
    // The text has moved under a finger that may be still, so the drag is repeated to let the
    // selection follow.
    field.Pointer().RepeatTouchSelectionDrag();
}

} // namespace qeld
