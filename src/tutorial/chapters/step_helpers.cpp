/*
 * Builds the target finders that steps hand to the overlay, plus small queries and actions on the
 * code window. A finder looks nothing up when it is made: it keeps its captures and appends to the
 * given list on each call, so it follows a UI that changes during a step. The error queries read
 * the CodeErrorDisplay on the window's object and each settle what its absence means.
 */
#include "tutorial/chapters/step_helpers.h"

#include "core/text_span.h"
#include "editor/explain/code_error_display.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/object.h"
#include "keyboard/keyboard_target.h"
#include "tutorial/targets/targets.h"
#include "workspace/errors/error_message.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <memory>

namespace qeld {

void LeaveAnyFullscreen() {
    if (Window* fullscreen = Window::ActiveFullscreenWindow())
        fullscreen->ExitFullscreenReleasingFocus();
}

// Either finder may be empty and is then skipped, since calling an empty std::function throws. The
// targets of `first` come before those of `second`.
TargetFinder Concat(TargetFinder first, TargetFinder second) {
    return [first = std::move(first), second = std::move(second)](UiList& into) {
        if (first)
            first(into);
        if (second)
            second(into);
    };
}

TargetFinder EditorOf(engine::Ref<CodeWindow> main) {
    return [main](UiList& into) { Targets::Editor(main.Get(), into); };
}

TargetFinder CodeAreaOf(engine::Ref<CodeWindow> main) {
    return [main](UiList& into) { into.push_back(Targets::CodeArea(main.Get())); };
}

TargetFinder RunButtonOf(engine::Ref<CodeWindow> main) {
    return [main](UiList& into) { into.push_back(Targets::RunButton(main.Get())); };
}

TargetFinder WindowControlsOf(engine::Ref<CodeWindow> main) {
    return [main](UiList& into) { Targets::WindowControls(main.Get(), into); };
}

// `targets` is held as a plain pointer, so it must outlive the finder; the same goes for ItemOf.
TargetFinder CompletionListOf(const Targets* targets) {
    return [targets](UiList& into) { into.push_back(targets->CompletionList()); };
}

TargetFinder ItemOf(const Targets* targets, std::string item) {
    return [targets, item = std::move(item)](UiList& into) { into.push_back(targets->ItemUI(item)); };
}

TargetFinder Just(std::function<UiRef()> find) {
    return [find = std::move(find)](UiList& into) { into.push_back(find()); };
}

std::function<bool()> DraggedFarther(Workspace& workspace, float distance) {
    struct Track {
        engine::Vec2 last;
        float dragged = 0;
    };
    // Shared, so that copies of the returned function add to one total. Measuring starts from the
    // position at this moment.
    auto track = std::make_shared<Track>(Track{workspace.container.AnchoredPosition()});
    const engine::Ref<Workspace> ws = &workspace;
    return [ws, track, distance] {
        if (!ws)
            return false;
        const engine::Vec2 now = ws->container.AnchoredPosition();
        // Path length counts, not displacement: with a distance of 100, 60 units out and 60 back
        // make 120 and succeed.
        if (!ws->view.IsPanningCamera())
            track->dragged += glm::length(now - track->last);
        // Updated during camera pans as well; otherwise the whole pan would be added on the first
        // frame after it.
        track->last = now;
        return track->dragged > distance;
    };
}

bool ErrorBoxShowing(const CodeWindow& window) {
    const CodeErrorDisplay* display = window.Owner().Get<CodeErrorDisplay>();
    return display && display->Box().IsShowing();
}

// Without a display this is true while ErrorBoxShowing is false: no notice counts as a closed one.
bool ErrorNoticeClosed(const CodeWindow& window) {
    const CodeErrorDisplay* display = window.Owner().Get<CodeErrorDisplay>();
    return !display || display->ErrorPopupClosed();
}

UiRef ErrorFrameOf(const CodeWindow* window) {
    const CodeErrorDisplay* display = window ? window->Owner().Get<CodeErrorDisplay>() : nullptr;
    return display && window->HasError() ? UiRef(&display->ErrorPopupFrame()) : UiRef{};
}

void ClearSelectionOf(const CodeInputField& field) {
    engine::EventSystem* events = engine::EventSystem::Inst();
    if (events && events->Selected() == &field.Owner())
        events->SetSelected(nullptr);
}

// In "harvest()" the word starts at 0 and has 7 characters, so the caret lands at 7, before the
// parenthesis. Without the word or a keyboard target the caret stays where it is.
void PutCaretAfterHarvest(CodeWindow& window) {
    constexpr std::u16string_view WORD = u"harvest";
    const std::size_t at = window.Text().find(WORD);
    IKeyboardTarget* target = window.KeyboardTarget();
    if (at == std::u16string::npos || !target)
        return;
    target->SetSelection(TextSpan{static_cast<int>(at + WORD.size()), 0});
}

} // namespace qeld
