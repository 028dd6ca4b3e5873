#pragma once

#include "engine/scene/task.h"
#include "ui/scroll/fling_scroll_rect.h"

namespace qeld {

class CodeInputField;

// The scroll view of a page. It returns to a place once a page has been laid out anew, and scrolls line by
// line while a finger drags a selection to its edge.
class PageScroller : public FlingScrollRect {
public:
    static constexpr float TOP = 1;

    // From TOP down to 0; TOP for a page that fits.
    float Place() const;
    // Ends any return that is still to come.
    void JumpToTop();
    // Takes effect in the second frame from now, when the layout has settled.
    void ReturnTo(float place);

protected:
    void Update() override;

private:
    float Overflow() const;
    engine::Task<> ReturnLater(float place);
    // 1 to scroll down, -1 to scroll up, 0 to stay.
    int SelectionDragDirection(const CodeInputField& field) const;
    void ScrollWithSelectionDrag(CodeInputField& field, int direction);

    engine::Task<> returning;
    double nextSelectionScrollTime = 0;
    int selectionScrollRepeats = 0;
};

} // namespace qeld
