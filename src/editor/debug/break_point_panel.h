#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/widget.h"

#include <map>

namespace qeld {

class CodeWindow;

// The gutter beside a program. Once debugging is researched, a click there sets or clears a breakpoint.
// Breakpoints belong to line numbers, so an edit that changes the number of lines removes them all.
class BreakPointPanel : public engine::Widget,
                        public engine::IPressHandler,
                        public engine::IClickHandler,
                        public engine::IRetainsInputFieldFocus {
public:
    static constexpr float WIDTH = 34;

    explicit BreakPointPanel(CodeWindow& window) : window(window) {}

    // Lines count from 0.
    void Toggle(int line);
    std::vector<int> BreakpointLines() const;

    void OnPointerClick(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    int LineCount() const;
    void UpdatePanel();
    void PositionBreakpoint(engine::RectTransform& marker, int line) const;

    CodeWindow& window;
    std::map<int, engine::RectTransform*> breakpoints; // The marker of each line.
    int prevLineCount = 0;
};

} // namespace qeld
