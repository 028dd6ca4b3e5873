/*
 * Keeps a map from line numbers to marker widgets and passes its keys to the code file after each
 * toggle. Clicks and edits both change it through Toggle, which creates or destroys the marker,
 * while LateUpdate only moves markers that exist.
 */
#include "editor/debug/break_point_panel.h"

#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "sim/runners/main_sim.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float MARKER_SIZE = 16;
constexpr float BORDER_WIDTH = 2;

} // namespace

void BreakPointPanel::OnCreated() {
    const engine::Node border = engine::Node(*this).CatchRays().Child("BorderLine").Right(BORDER_WIDTH);
    border.AddFill(Color::WHITE);
    border.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.code.breakpointLine; });
    Keep(window.CodeInput().onValueChanged.Subscribe([this](const std::u16string&) { UpdatePanel(); }));
}

int BreakPointPanel::LineCount() const {
    return window.CodeInput().TextComponent().Layout().LineCount();
}

std::vector<int> BreakPointPanel::BreakpointLines() const {
    std::vector<int> lines;
    for (const auto& [line, marker] : breakpoints)
        lines.push_back(line);
    return lines;
}

void BreakPointPanel::OnPointerClick(PointerEvent& event) {
    Label& text = window.CodeInput().TextComponent();
    const float y = text.GetRect().ToLocal(event.position).y;
    const TextLayout& layout = text.Layout();
    // Here y grows upwards, so the text reaches from the first line's ascender down to the last
    // line's descender. A click above or below that toggles nothing.
    const bool besideText =
        y <= layout.Line(0).ascender && y >= layout.Line(layout.LineCount() - 1).descender;
    if (besideText && window.workspace.sim.IsUnlocked("debug"))
        Toggle(layout.NearestLine(y));
}

void BreakPointPanel::Toggle(int line) {
    // Extracting takes the entry out of the map but keeps its marker reachable to be destroyed; an
    // empty result means that the line had no breakpoint.
    if (const auto removed = breakpoints.extract(line)) {
        removed.mapped()->Owner().Destroy();
    } else {
        const engine::Node marker = engine::Node(*this).Child("Breakpoint").Size(Vec2(MARKER_SIZE));
        marker.AddIcon("Sprites/Circle");
        marker.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.code.breakpoint; });
        breakpoints[line] = &marker.GetRect();
    }
    prevLineCount = LineCount();
    window.document.File()->SetBreakpointLines(BreakpointLines());
}

void BreakPointPanel::UpdatePanel() {
    // The count is compared with that of the last toggle: from 5 lines, an edit that leaves 5
    // keeps the breakpoints, and one that makes 6 removes them.
    if (breakpoints.empty() || LineCount() == prevLineCount)
        return;
    // BreakpointLines returns a copy, so Toggle can erase from the map during the loop. Each line
    // in it has a marker, so each call removes one.
    for (const int line : BreakpointLines())
        Toggle(line);
}

// Beside the middle of its line; moved only when that has moved, so that a still program redraws nothing.
void BreakPointPanel::PositionBreakpoint(engine::RectTransform& marker, int line) const {
    Label& text = window.CodeInput().TextComponent();
    const LineInfo info = text.Layout().Line(line);
    const Vec2 middle = text.GetRect().ToWorld({0, std::midpoint(info.descender, info.ascender)});
    const engine::Vec3 place(GetRect().LocalRect().Center().x, GetRect().ToLocal(middle).y, 0);
    const engine::Vec3 now = marker.LocalPosition();
    // The height has been through world space and back, so a difference of up to 0.01 counts as
    // standing still.
    if (std::abs(now.y - place.y) > 0.01f || now.x != place.x)
        marker.SetLocalPosition(place);
}

// Markers follow scrolling and layout changes.
void BreakPointPanel::LateUpdate() {
    const int lines = LineCount();
    for (const auto& [number, marker] : breakpoints) {
        if (number < lines)
            PositionBreakpoint(*marker, number);
    }
}

} // namespace qeld
