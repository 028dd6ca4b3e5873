#pragma once

#include "core/text_span.h"
#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/widget.h"
#include "engine/text/text_layout.h"

namespace qeld {

class CodeInputField;

// Places a field's caret and selects its text by mouse, pen and finger.
//
// A mouse acts at the press, unless the field passes drags on to its title bar while it is not edited: then
// it acts at the click. A finger on a field that forwards drags does nothing until it lifts or is held, so a
// press that becomes a scroll or a move leaves the caret alone; holding selects a word, and dragging on
// extends the selection word by word. A drag that leaves the visible text scrolls it, faster the longer it
// stays.
class FieldPointer : public engine::Widget,
                     public engine::IPressHandler,
                     public engine::IClickHandler,
                     public engine::IDragHandler {
public:
    enum class TouchDrags { Select, Scroll, MoveParentUnlessEditing };

    // Screen points. The probe is where the selection's end is, which for a handle is not under the finger.
    struct DragPoints {
        engine::Vec2 pointer{0};
        engine::Vec2 probe{0};
    };

    explicit FieldPointer(CodeInputField& field);

    TouchDrags touchDrags = TouchDrags::Select;
    engine::Event<> longPressSelecting;

    bool LastPressWasTouch() const { return lastPressWasTouch; }
    // Another tap may still extend the selection.
    bool PointerSelectionInProgress() const;
    // The player tapped the caret, or held where there is no word, and nothing has changed since.
    bool CaretMenuPending() const;

    // Moves one end of the selection, never onto or past the other. `grabOffset` leads from the finger to the
    // text. False when there is no selection.
    bool BeginHandleDrag(bool moveStart, engine::Vec2 grabOffset);
    void DragHandle(const engine::PointerEvent& event);
    void EndHandleDrag();
    bool IsHandleDragging() const { return handle.has_value(); }

    // For a page that scrolls under a finger's selection: the field concerned, where its drag is, applying
    // that drag again after a scroll, and the seconds to wait before each step.
    static CodeInputField* TouchSelectionDragField();
    std::optional<DragPoints> TouchSelectionDrag() const;
    void RepeatTouchSelectionDrag();
    static double SelectionDragScrollInterval(int step);

    // For the field, which decides when in the frame these happen.
    bool Defers(const engine::PointerEvent& press) const;
    void TrackTouchPress();
    void PlaceCaretFromTouch();
    void ForgetPress();

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Series {
        int count = 0;
        double time = 0;
        engine::Vec2 position{0};
    };
    struct TouchPress {
        engine::Vec2 position{0};
        double time = 0;
        std::optional<int> caretBefore;
        bool menuBefore = false;
        bool tracking = false;
        bool held = false;
        bool placeCaret = false;
        std::optional<TextSpan> anchorWord;
    };
    struct Handle {
        bool movesStart = false;
        engine::Vec2 grabOffset{0};
    };
    struct Drag {
        engine::Vec2 position{0};
        bool byTouch = false;
        int scrollSteps = 0;
        double nextScrollTime = 0;
    };

    // Focuses the field and places the caret, or selects, where the press was.
    void ActAtPress(const engine::PointerEvent& event);
    engine::CursorHit HitAt(engine::Vec2 screenPoint) const;
    std::optional<TextSpan> WordAt(int character) const;
    int CountTap(engine::Vec2 position, double time);
    void SelectClickRange(engine::CursorHit hit, int count);
    void PlaceTappedCaret(int position);
    void AnchorLongPressWord(engine::CursorHit hit, bool belowText);
    bool BelowText(engine::Vec2 screenPoint) const;
    void SnapToWords(engine::CursorHit hit);
    void ExtendTo(int position);
    void DragTo(const engine::PointerEvent& event);
    void ApplyDrag();
    engine::Vec2 Probe() const;
    int HandleBoundary(engine::CursorHit probed) const;
    engine::Vec2i DragEdgeSides() const;
    void Forward(void (engine::IDragHandler::*method)(engine::PointerEvent&), engine::PointerEvent& event);

    static inline engine::Ref<CodeInputField> touchSelectionDragField;

    engine::Ref<CodeInputField> field;

    Series clicks;
    Series taps;
    TouchPress press;
    std::optional<Drag> drag;
    std::optional<Handle> handle;
    std::optional<int> caretMenuPosition;
    bool forwardingDrag = false;
    bool lastPressWasTouch = false;
};

} // namespace qeld
