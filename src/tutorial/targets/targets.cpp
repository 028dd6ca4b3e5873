/*
 * Answers the questions of tutorial steps by looking at the live workspace, its windows, overlays
 * and keyboard each time it is asked. Nothing found is cached, so an answer holds for the moment
 * of the call, and a step asks again in the next frame. Most finders end in RectOf, which turns a
 * null component into none; lookups can therefore be chained without a test at each link. The
 * finders about one window are static and work from the window passed in, while the others start
 * from the workspace and scene parts given to the constructor.
 */
#include "tutorial/targets/targets.h"

#include "core/string_ids.h"
#include "docs/research/research_menu.h"
#include "editor/completion/code_completer.h"
#include "editor/field/code_input_field.h"
#include "editor/find/search_box.h"
#include "editor/window/code_window.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/scene/object.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/loop_reading.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/hud/inventory/inventory.h"
#include "workspace/hud/inventory/item_ui.h"
#include "workspace/screen_metrics.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// Below this squared length a tooltip is still popping in from nothing.
constexpr float MIN_SHOWN_SCALE_SQUARED = 1e-10f;

// The frame's own header buttons, by the names that the window template gives them.
constexpr std::string_view FULLSCREEN_BUTTON = "Fullscreen";
constexpr std::string_view CLOSE_BUTTON = "Close";

UiRef NamedButton(const Window& window, std::string_view name) {
    for (ColoredButton* button : window.Owner().GetAllInChildren<ColoredButton>()) {
        // The name alone is not enough: an inactive button is passed over and the walk goes on, so
        // the result is the first active button of that name.
        if (button->Owner().name == name && button->Owner().IsActiveInHierarchy())
            return RectOf(button);
    }
    return {};
}

} // namespace

// The null test here is what lets callers pass the result of a lookup straight in. The qualified
// call below picks the engine's function, which takes the component's owner.
UiRef RectOf(const engine::Component* component) {
    if (!component)
        return {};
    return engine::RectOf(component->Owner());
}

// The workspace is kept by reference and the documentation farm by plain pointer, so both must
// outlive this object.
Targets::Targets(const TutorialScene& scene)
    : workspace(scene.workspace),
      inventory(scene.inventory),
      buttons(scene.buttons),
      documentation(scene.documentation) {}

bool Targets::IsExecuting() const {
    return workspace.sim.IsExecuting();
}

double Targets::ItemCount(std::string_view item) const {
    const int id = StringIds::GetItemId(item);
    // A negative id means that the name is not a known item, which counts as owning none of it.
    return id < 0 ? 0 : workspace.sim.GetNumItem(id);
}

UiRef Targets::ItemUI(std::string_view item) const {
    const int id = StringIds::GetItemId(item);
    if (!inventory || id < 0)
        return {};
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    qeld::ItemUI* shown = inventory->GetItemUI(id);
    return shown && shown->Owner().IsActiveInHierarchy() ? RectOf(shown) : UiRef{};
}

bool Targets::TooltipOnScreen() const {
    const Tooltip* tooltip = workspace.overlays.tooltip.Get();
    if (!tooltip || !tooltip->Panel().IsVisible())
        return false;
    const engine::RectTransform& container = tooltip->Panel().container;
    if (!container.Owner().IsActiveInHierarchy())
        return false;
    const engine::Vec3 scale = container.LocalScale();
    // The squared length avoids a root. A scale of (0, 0, 0) gives 0 and counts as not shown,
    // while (0.01, 0.01, 0.01) gives 0.0003 and counts as shown.
    return scale.x * scale.x + scale.y * scale.y + scale.z * scale.z >= MIN_SHOWN_SCALE_SQUARED;
}

bool Targets::TooltipShowsPartOf(const engine::RectTransform* target) const {
    if (!target || !TooltipOnScreen())
        return false;
    // The tooltip can be dereferenced without a test because TooltipOnScreen has already found it.
    const engine::Object* owner = workspace.overlays.tooltip->CurrentTarget();
    return owner && owner->IsInside(target->Owner());
}

// Gives the panel whether or not it shows; TooltipOnScreen answers that.
UiRef Targets::TooltipPanel() const {
    const Tooltip* tooltip = workspace.overlays.tooltip.Get();
    return tooltip ? UiRef(&tooltip->Panel().container) : UiRef{};
}

CodeWindow* Targets::MainWindow() const {
    if (const Window* window = workspace.GetOpenWindow(MAIN_WINDOW)) {
        // A window named "main" that holds something other than code does not count, and the
        // search falls through to the open code windows.
        if (CodeWindow* code = window->Content<CodeWindow>())
            return code;
    }
    const std::vector<CodeWindow*> open = workspace.ContentsOf<CodeWindow>();
    return open.empty() ? nullptr : open.front();
}

// An existing window is returned as MainWindow finds it, so it need not be the one named "main".
// The result can still be null when opening yields no window, so callers have to test it.
CodeWindow* Targets::EnsureMainWindow() const {
    if (CodeWindow* existing = MainWindow())
        return existing;
    Window* opened = workspace.OpenCodeWindow(std::string(MAIN_WINDOW), u"", MAIN_WINDOW_OFFSET);
    return opened ? opened->Content<CodeWindow>() : nullptr;
}

std::u16string Targets::Code(const CodeWindow* window) {
    return window ? NormalizeCode(window->Text()) : std::u16string();
}

bool Targets::IsFullscreen(const CodeWindow* window) {
    return window && window->IsEditFullscreen();
}

void Targets::Editor(const CodeWindow* window, UiList& into) {
    if (!window)
        return;
    into.push_back(RectOf(window->HostWindow()));
    // In fullscreen the keyboard is listed along with the window, so that a step which raises the
    // editor raises the keys needed to type in it.
    if (IsFullscreen(window))
        into.push_back(KeyboardRoot());
}

void Targets::WindowControls(const CodeWindow* window, UiList& into) {
    const Window* host = window ? window->HostWindow() : nullptr;
    if (!host)
        return;
    for (ColoredButton* button : host->Owner().GetAllInChildren<ColoredButton>())
        into.push_back(RectOf(button));
    into.push_back(RectOf(window->fileNameText.Get()));
}

UiRef Targets::RunButton(const CodeWindow* window) {
    return window ? RectOf(window->controls.executeButton.Get()) : UiRef{};
}

UiRef Targets::StepButton(const CodeWindow* window) {
    return window ? RectOf(window->controls.stepByStepButton.Get()) : UiRef{};
}

UiRef Targets::StepButtonInSight(const CodeWindow* window) const {
    const UiRef own = StepButton(window);
    // The window's own button is also the answer when it is none or inactive: the bar stands in
    // only for an active button that is out of sight. Past this line the window is known to be
    // non-null, since a null one gives no button.
    if (!own || !own->Owner().IsActiveInHierarchy() || InSight(*own))
        return own;
    const engine::RectTransform* bar = workspace.hudCover.ExecutionBarStepButton(*window);
    return bar ? UiRef(const_cast<engine::RectTransform*>(bar)) : own;
}

// Raises the lower edge of the screen to the top of whatever covers it, then tests the target's
// centre. With a screen starting at y 0, a keyboard 300 high and a bar whose top is at 350, the
// edge ends at 350: a centre at 340 is out of sight, one at 360 is in sight. A target that is
// partly covered still counts while its centre is clear.
bool Targets::InSight(const engine::RectTransform& target) const {
    engine::Rect uncovered = ScreenRect();
    uncovered.min.y = std::max(uncovered.min.y, workspace.hudCover.KeyboardHeight());
    if (const std::optional<engine::Rect> bar = workspace.hudCover.ExecutionBarStanding())
        uncovered.min.y = std::max(uncovered.min.y, bar->max.y);
    return uncovered.Contains(target.WorldRect().Center());
}

// The scroll area with the body that it fills, since the code's background is drawn by that body: raised
// alone, the area would show its code over a background still under the dim.
UiRef Targets::CodeArea(const CodeWindow* window) {
    if (!window)
        return {};
    engine::RectTransform& area = window->View().Scroller().GetRect();
    engine::RectTransform* body = area.ParentRect();
    // Only sizes are compared, with a tolerance below one unit for rounding. An area of 400 by 300
    // fills a body of 400.5 by 300, but not one of 400 by 340, where the area itself is returned.
    const bool fills = body && glm::length(body->Size() - area.Size()) < 1;
    return fills ? UiRef(body) : UiRef(&area);
}

UiRef Targets::ExitFullscreenButton(const CodeWindow* window) {
    // The button is looked up by the same name whatever the window's state, so this test is what
    // limits the answer to leaving fullscreen.
    if (!IsFullscreen(window) || !window->HostWindow())
        return {};
    return NamedButton(*window->HostWindow(), FULLSCREEN_BUTTON);
}

UiRef Targets::CloseButton(const Window* window) {
    return window ? NamedButton(*window, CLOSE_BUTTON) : UiRef{};
}

Keyboard* Targets::VisibleKeyboard() {
    return IKeyboardHost::CustomActive() ? CodeKeyboardHost::VisibleKeyboard() : nullptr;
}

UiRef Targets::KeyboardRoot() {
    return RectOf(VisibleKeyboard());
}

// Takes an optional so that the result of NextKeyOf can be passed in directly; no key gives no
// target.
UiRef Targets::Key(std::optional<EKeyboardKey> key) {
    const Keyboard* keyboard = VisibleKeyboard();
    if (!key || !keyboard)
        return {};
    for (KeyboardKey* shown : keyboard->ActiveKeys()) {
        if (shown->Key() == *key && shown->Owner().IsActiveInHierarchy())
            return RectOf(shown);
    }
    return {};
}

std::optional<EKeyboardKey> Targets::NextKeyOf(const CodeWindow* window, std::u16string_view word) {
    const std::u16string code = Code(window);
    // For the word "while", the code "wh" goes on to the letter at index 2, "i". The code "wa" is
    // no beginning of it and "while" is already complete, so both give none. The length test also
    // keeps the index below in range, even for an empty word. A null window reads as empty code
    // and so leads to the first letter.
    if (code.size() >= word.size() || !word.starts_with(code))
        return std::nullopt;
    const char16_t next = word[code.size()];
    // Letters only: the keys of spaces and signs have names of their own.
    if (!((next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z')))
        return std::nullopt;
    return KeyForCharacter(next);
}

bool Targets::CompletionOpen() const {
    return IsOpen(workspace.overlays.codeCompleter.Get());
}

UiRef Targets::CompletionList() const {
    const CodeCompleter* completer = CodeCompleter::Of(workspace);
    return completer && completer->IsOpen() ? RectOf(completer) : UiRef{};
}

UiRef Targets::SelectedCompletionRow() const {
    const CodeCompleter* completer = CodeCompleter::Of(workspace);
    return completer ? UiRef(completer->SelectedOptionRect()) : UiRef{};
}

std::u16string Targets::CompletionSelection() const {
    const CodeCompleter* completer = CodeCompleter::Of(workspace);
    // Empty when the list is closed, so an empty answer alone does not tell a closed list from an
    // empty selection.
    return completer && completer->IsOpen() ? completer->Selection() : std::u16string();
}

std::u16string Targets::CompletionTyped() const {
    const CodeCompleter* completer = CodeCompleter::Of(workspace);
    return completer && completer->IsOpen() ? completer->Request().typed : std::u16string();
}

ResearchMenu* Targets::Research() const {
    // Null both when no menu is set and when the overlay is of another type.
    return dynamic_cast<ResearchMenu*>(workspace.overlays.researchMenu.Get());
}

UiRef Targets::MainButtonOf(MainButton which) const {
    return buttons ? RectOf(buttons->Find(which)) : UiRef{};
}

bool Targets::DocsFarmRunning() const {
    return documentation && documentation->IsExecuting();
}

bool Targets::SearchOpen() const {
    const ISearchBox* box = workspace.overlays.searchBox.Get();
    // The search box is known here only by its interface, so the cast across to the component is
    // needed to reach its scene object. Casting a null box gives null, which the tests below turn
    // into false.
    const auto* component = dynamic_cast<const engine::Component*>(box);
    return box && box->IsOpen() && component && component->Owner().IsActiveInHierarchy();
}

// Does not ask whether the box is open; a step that wants it only while in use pairs this with
// SearchOpen.
UiRef Targets::SearchBox() const {
    return RectOf(dynamic_cast<const engine::Component*>(workspace.overlays.searchBox.Get()));
}

} // namespace qeld
