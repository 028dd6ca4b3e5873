/*
 * Redraws the execution highlights of the watched code windows on each late update. LateUpdate
 * clears the old boxes, follows the node that is next in step-by-step mode, then draws fading
 * flashes, the next line and the lines of pending calls. Nodes are mapped to windows through the
 * code file they belong to, and a node whose file has no watched window is not drawn.
 */
#include "editor/debug/blink_manager.h"

#include "core/options/option_holder.h"
#include "editor/debug/code_highlight_layer.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_fullscreen.h"
#include "editor/window/code_window.h"
#include "engine/scene/time.h"
#include "script/runtime/program_state.h"
#include "sim/runners/main_sim.h"
#include "ui/theme/theme_manager.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Color;
using engine::Rect;

namespace {

// Factors on the alpha of the theme's colour.
constexpr float STRENGTH = 1;
constexpr float FULL_LINE_ALPHA = 0.7f;
// How far a line's box reaches beyond its text. Words have none, or neighbours would overlap in stripes.
constexpr engine::Edges LINE_MARGINS = engine::Edges::Symmetric(-4, 0);

} // namespace

void BlinkManager::Watch(CodeWindow& window) {
    windows.emplace_back(window);
}

CodeWindow* BlinkManager::WindowOf(const Node& node) const {
    const std::shared_ptr<CodeFile> file = node.File();
    const auto found = std::ranges::find_if(
        windows, [&](const CodeWindow* window) { return window->document.File() == file; });
    return found == windows.end() ? nullptr : found->Get();
}

void BlinkManager::LateUpdate() {
    // Dead windows go first, because the loop below and WindowOf use the entries without checking
    // them.
    std::erase_if(windows, [](const CodeWindow* window) { return !window || window->IsDestroyed(); });
    // Clearing comes before the early return, so turning highlights off or opening the research
    // menu also removes the boxes of the last frame.
    for (const CodeWindow* window : windows)
        window->View().Highlights().Clear();

    const ThemePtr theme = ThemeManager::Theme();
    const bool shown =
        theme && !IsOpen(workspace.overlays.researchMenu) && !OptionHolder::IsDisabled("code highlights");
    const bool stepping = shown && workspace.sim.IsExecuting() && workspace.sim.StepByStepMode();
    const NodeRef nextToRun = stepping ? queue->CurrentNode() : nullptr;
    // This is called with null too: it resets the remembered node, so that stepping again scrolls
    // even if it resumes at the same node.
    FollowStep(nextToRun);
    if (!shown)
        return;

    const Color& color = theme->code.execOverlay;
    queue->Advance(engine::Time::UnscaledDeltaTime(), flashes);
    for (const BlinkQueue::Flash& flash : flashes) {
        // The squared strength makes a flash fade quickly at first: with half its time remaining
        // it has a quarter of the alpha.
        const float strength = flash.remaining / BlinkQueue::BLINK_TIME * STRENGTH;
        DrawWord(*flash.node, color.WithAlpha(color.a * strength * strength));
    }
    const Color lineColor = color.WithAlpha(color.a * FULL_LINE_ALPHA);
    if (nextToRun)
        DrawLine(*nextToRun, lineColor);
    DrawPendingCalls(lineColor);
}

void BlinkManager::FollowStep(const NodeRef& node) {
    // Scrolling happens once per new node, so the player can look elsewhere while the program
    // waits at a step.
    if (std::exchange(lastScrolledNode, node) == node)
        return;
    CodeWindow* code = node ? WindowOf(*node) : nullptr;
    // The window is remembered before the returns below, so it counts as the last one even when
    // nothing is scrolled.
    const bool changedWindow = std::exchange(lastExecutedWindow, code) != code;
    Window* window = code ? code->HostWindow() : nullptr;
    const Window* fullscreen = Window::ActiveFullscreenWindow();
    // A fullscreen window that shows something other than code is not disturbed.
    if (!window || (fullscreen && !fullscreen->Content<CodeWindow>()))
        return;

    const int position = node->Span().start;
    if (window->IsMinimized())
        window->SetMinimized(false);
    // While code is fullscreen, the view switches to this node's window there, and the camera is
    // left alone.
    if (fullscreen)
        return window->Content<CodeFullscreen>()->EnterEditFullscreenNoFocus(position);
    if (changedWindow)
        window->MoveToFront();
    code->View().ScrollToStringPosition(position, false);
    code->MoveCameraToCharacter(position);
}

void BlinkManager::DrawWord(const Node& node, const Color& color) const {
    const CodeWindow* window = node.CanBlink() ? WindowOf(node) : nullptr;
    if (!window || !window->View().IsActiveAndEnabled())
        return;
    const Rect first = window->CodeInput().GetCharacterAtSourceIndex(node.Span().start).Cell();
    // The end of a span is exclusive: for 4 to 7 the box joins the cells of characters 4 and 6.
    const Rect last = window->CodeInput().GetCharacterAtSourceIndex(node.Span().end - 1).Cell();
    window->View().Highlights().Add(first.Union(last), color);
}

void BlinkManager::DrawLine(const Node& node, const Color& color) const {
    const CodeWindow* window = WindowOf(node);
    if (!window || !window->View().IsActiveAndEnabled())
        return;
    const CodeInputField& field = window->CodeInput();
    const int lineNumber = field.GetCharacterAtSourceIndex(node.Span().start).lineNumber;
    const engine::LineInfo line = field.TextComponent().Layout().Line(lineNumber);
    // The margins are negative, so shrinking by them widens the box by 4 on each side.
    window->View().Highlights().Add(
        LINE_MARGINS.Shrink({{line.left, line.descender}, {line.right, line.ascender}}), color);
}

// With recursion, only the innermost call within each function shows.
void BlinkManager::DrawPendingCalls(const Color& color) {
    const std::optional<std::vector<CallStackEntry>> stack = workspace.sim.GetCallStack();
    visitedFunctions.clear();
    for (std::size_t i = 0; stack && i < stack->size(); ++i) {
        // The entry after a call belongs to the function that made it; the last entry has none, so
        // its caller is null. If f calls itself and then g, the stack is g, f, f: the call to g is
        // drawn, f's call to itself is skipped as f is already visited, and the outermost call is
        // drawn under null.
        const Node* caller = i + 1 < stack->size() ? (*stack)[i + 1].functionNode.get() : nullptr;
        const NodeRef& call = (*stack)[i].callNode;
        if (call && std::ranges::count(visitedFunctions, caller) == 0) {
            visitedFunctions.push_back(caller);
            DrawLine(*call, color);
        }
    }
}

} // namespace qeld
