/*
 * Turns interface elements into rectangles in the bubble's own space and keeps them in lists that
 * are cleared and refilled on each collection. CollectInTheWay joins the step's targets, lifted
 * elements, resource items, error notices, the tooltip, the bottom bar and the code to avoid. Most
 * targets pass a height limit on the way in, while notices, the tooltip, the bar and code count at
 * any size. The remaining queries look only at a code window that is shown fullscreen.
 */
#include "tutorial/bubble/obstacles.h"

#include "editor/field/code_input_field.h"
#include "editor/window/code_view.h"
#include "editor/window/code_window.h"
#include "engine/canvas/draw/label.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/step/step_state.h"
#include "ui/widgets/colored_button.h"
#include "workspace/errors/error_popup.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// Room for a new line under the code, in font sizes.
constexpr float NEW_LINE_ROOM = 1.2f;

Rect LocalOf(const engine::RectTransform& target, const engine::RectTransform& space, Workspace& workspace) {
    return ScreenRegions::LocalRect(target, space, workspace.overlays.tooltip);
}

CodeWindow* FullscreenCodeWindow() {
    // Null both when nothing is fullscreen and when the fullscreen window holds something other
    // than code.
    Window* window = Window::ActiveFullscreenWindow();
    return window ? window->Content<CodeWindow>() : nullptr;
}

} // namespace

Obstacles::Obstacles(const StepState& step, Workspace& workspace, std::function<const UiList&()> liftedNow)
    : _step(step), _workspace(workspace), _liftedNow(std::move(liftedNow)) {}

void Obstacles::AddInTheWay(const engine::RectTransform* t, const engine::RectTransform& space,
                            const Rect& area) {
    if (!IsShown(t))
        return;
    const Rect r = LocalOf(*t, space, _workspace);
    // In an area 1000 high, a target of 390 is kept and one of 410 is left out. Were a whole
    // window an obstacle, hardly any height would remain for the bubble.
    if (!TooTall(r, area))
        _inTheWay.push_back(r);
}

void Obstacles::AddInTheWay(const UiList& targets, const engine::RectTransform& space, const Rect& area) {
    for (const UiRef& entry : targets)
        AddInTheWay(entry.Get(), space, area);
}

void Obstacles::CollectInTheWay(const engine::RectTransform& space, const Rect& area) {
    _inTheWay.clear();
    Tooltip* tooltip = _workspace.overlays.tooltip;
    const engine::RectTransform* tooltipPanel = tooltip ? &tooltip->Panel().container : nullptr;
    if (_liftedNow) {
        for (const UiRef& lifted : _liftedNow()) {
            // The tooltip's panel is skipped here because it has its own rule below: it counts at
            // any size, but only when the step's TooltipSeen is set.
            if (lifted.Get() != tooltipPanel)
                AddInTheWay(lifted.Get(), space, area);
        }
    }
    // An element named by several of these lists is added once for each; duplicates do not change
    // an overlap test.
    AddInTheWay(_step.Framed(), space, area);
    AddInTheWay(_step.Looked(), space, area);
    AddInTheWay(_step.KeptClear(), space, area);
    if (const ResourceBar* strip = _workspace.hudCover.ShownResourceStrip()) {
        // Each item counts by itself, so the empty part of the strip does not block the bubble.
        const engine::RectTransform& items = strip->Content();
        for (int i = 0; i < items.ChildCount(); ++i)
            AddInTheWay(items.ChildRect(i), space, area);
    }
    // An error's notice counts at any size too: nothing may cover its message.
    for (const Window* window : _workspace.OpenWindows()) {
        for (const ErrorPopup* notice : window->Owner().GetAllInChildren<ErrorPopup>()) {
            if (notice->Bounds())
                _inTheWay.push_back(LocalOf(notice->GetRect(), space, _workspace));
        }
    }
    // The tooltip counts at any size.
    if (_step.TooltipSeen && tooltip && tooltip->Panel().IsVisible() && IsShown(tooltipPanel))
        _inTheWay.push_back(LocalOf(*tooltipPanel, space, _workspace));
    if (const PortraitBottomBar* bar = _workspace.hudCover.BottomBar())
        _inTheWay.push_back(LocalOf(bar->GetRect(), space, _workspace));
    if (const CodeWindow* avoided = _step.AvoidsCodeOf; avoided && avoided->Owner().IsActiveInHierarchy())
        AddCodeRect(*avoided, space);
    // InTheWay() promises this order, so anything added to the list has to come before the sort.
    std::ranges::sort(_inTheWay, [](const Rect& a, const Rect& b) { return a.max.y > b.max.y; });
}

void Obstacles::AddCodeRect(const CodeWindow& cw, const engine::RectTransform& space) {
    engine::Label& text = cw.CodeInput().TextComponent();
    // Empty code has no ink. A zero rectangle at the label's origin then stands in, and still gets
    // the room for a new line below.
    const std::optional<Rect> ink = text.Layout().InkBounds();
    Rect bounds = ink ? *ink : Rect{Vec2(0), Vec2(0)};
    // Lowers the bottom edge: at a font size of 30 the rectangle reaches 36 units further down.
    bounds.min.y -= NEW_LINE_ROOM * text.FontSize();
    const engine::RectTransform& rect = text.GetRect();
    Rect local{space.ToLocal(rect.ToWorld(bounds.min)), space.ToLocal(rect.ToWorld(bounds.max))};
    // Sorts the corners again, since the change of space need not keep the lower one lower.
    local = {glm::min(local.min, local.max), glm::max(local.min, local.max)};
    const float centre = space.LocalRect().Center().x;
    // Stretches the rectangle across the area's centre line, so that short code blocks a centred
    // bubble too. With the centre at 0, code from -400 to -250 becomes -400 to 1.
    local.min.x = std::min(local.min.x, centre - 1);
    local.max.x = std::max(local.max.x, centre + 1);
    _inTheWay.push_back(local);
}

void Obstacles::AddLooked(const UiList& targets, const engine::RectTransform& space) {
    for (const UiRef& entry : targets) {
        if (IsShown(entry))
            _looked.push_back(LocalOf(*entry, space, _workspace));
    }
}

void Obstacles::CollectLooked(const engine::RectTransform& space) {
    _looked.clear();
    AddLooked(_step.Looked(), space);
    AddLooked(_step.KeptClear(), space);
}

// The result is a reference to one shared list, refilled by the next call and also by
// HeaderBottom. Copy it to keep it longer.
const std::vector<Rect>& Obstacles::WindowControls(const engine::RectTransform& space) {
    _controls.clear();
    Window* window = Window::ActiveFullscreenWindow();
    CodeWindow* code = FullscreenCodeWindow();
    if (!window || !code)
        return _controls;
    const auto add = [&](const engine::RectTransform& control) {
        if (IsShown(&control))
            _controls.push_back(LocalOf(control, space, _workspace));
    };
    for (ColoredButton* button : window->Owner().GetAllInChildren<ColoredButton>()) {
        // Buttons inside the code view belong to the code, not to the header.
        if (!button->Owner().IsInside(code->View().Owner()))
            add(button->GetRect());
    }
    if (const CodeInputField* name = code->fileNameText)
        add(name->GetRect());
    return _controls;
}

float Obstacles::HeaderBottom(const engine::RectTransform& space, float xMin, float xMax) {
    float bottom = space.LocalRect().max.y;
    for (const Rect& r : WindowControls(space)) {
        // Only controls that overlap the column count, and touching edges do not. With the space's
        // top at 900 and two controls ending at 820 and 790, a column under the first alone gives
        // 820.
        if (r.min.x < xMax && xMin < r.max.x)
            bottom = std::min(bottom, r.min.y);
    }
    return bottom;
}

std::optional<Rect> Obstacles::TypedLine(const engine::RectTransform& space) const {
    CodeWindow* code = FullscreenCodeWindow();
    if (!code)
        return std::nullopt;
    CodeInputField& field = code->CodeInput();
    engine::Label& label = field.TextComponent();
    const engine::TextLayout& layout = label.Layout();
    const int count = layout.CharacterCount();
    if (count <= 0 || layout.LineCount() <= 0)
        return std::nullopt;
    const int caret = field.CaretPosition();
    // A caret behind the last character has no character of its own, so the clamp takes the last
    // one.
    const int i = std::clamp(layout.CharacterFromSource(caret), 0, count - 1);
    const engine::CharacterInfo character = layout.Character(i);
    int lineNumber = character.lineNumber;
    if (caret >= character.index + character.stringLength && character.character == U'\n' &&
        lineNumber + 1 < layout.LineCount())
        ++lineNumber;
    const engine::LineInfo line = layout.Line(lineNumber);
    const engine::RectTransform& rect = label.GetRect();
    const Vec2 lower(rect.LocalRect().min.x, line.descender);
    // The rectangle starts at the label's left edge and reaches at least to the end of the line's
    // text.
    const Vec2 upper(std::max(character.xAdvance, line.right), line.ascender);
    return Rect{space.ToLocal(rect.ToWorld(lower)), space.ToLocal(rect.ToWorld(upper))};
}

} // namespace qeld
