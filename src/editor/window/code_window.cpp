/*
 * Joins the field that the player types in, the document that holds the text and its undo states,
 * and the sim that runs the parsed program. Load fills the field, converts its indentation, opens
 * the document and only then subscribes to the field's events. From there an edit passes through
 * OnCodeChanged into the document, marks the sim dirty and stops a run that this window takes part
 * in. Undo and redo come back the other way, through SetToCodeState. Starting a run parses first
 * and hands the sim a program only when that succeeds. Without a window, renaming, frame sizing
 * and camera moves do nothing.
 */
#include "editor/window/code_window.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "core/text_scan.h"
#include "editor/debug/blink_manager.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_fullscreen.h"
#include "editor/window/code_keyboard_target.h"
#include "editor/window/code_typing.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/events/raycast.h"
#include "engine/scene/time.h"
#include "platform/platform_manager.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/panels/warning_popup.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/colored_button.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_frame.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr double COLOR_FADE_DURATION = 0.2;
constexpr float WHEEL_DISTANCE = 500;

// What the header and the rim add to the size of the view.
constexpr Vec2 FRAME_SIZE{2 * WINDOW_RIM, WINDOW_HEADER_HEIGHT + WINDOW_RIM};
// From this height on, a window stops growing with its text and scrolls.
constexpr float SCROLLING_START_SIZE = 720;

} // namespace

// The document changes the field only through this callback, which puts a state in and hands back
// the text it replaced.
CodeWindow::CodeWindow(Workspace& workspace, CodeView& view, Window* window)
    : workspace(workspace),
      document([this](std::u16string state) { return SetToCodeState(std::move(state)); }),
      view(&view),
      window(window) {}

void CodeWindow::OnCreated() {
    if (BlinkManager* highlights = BlinkManager::Inst())
        highlights->Watch(*this);
    // A save keeps how far a window's code was scrolled; a page's examples keep none.
    if (window) {
        // Starts from the present scroll, so that the first move of the field does not count as a
        // layout change unless the scroll differs.
        toldScroll = {view->SideScrollOffset(), view->ScrollOffset()};
        view->Field().GetRect().watcher = this;
    }
}

void CodeWindow::OnDestroy() {
    // Another watcher may have taken the place since, and the view may be gone before its window,
    // so both are checked.
    if (view && view->Field().GetRect().watcher == this)
        view->Field().GetRect().watcher = nullptr;
}

// The field's rect also moves for reasons other than scrolling. The exchange stores the new scroll
// and compares it with the old, so a move that leaves both offsets alone tells the workspace
// nothing.
void CodeWindow::OnRectMoved() {
    if (const engine::Vec2 scroll(view->SideScrollOffset(), view->ScrollOffset());
        std::exchange(toldScroll, scroll) != scroll)
        workspace.NoteLayoutChanged();
}

Window* CodeWindow::HostWindow() const {
    return window.Get();
}

Window* CodeWindow::OwnerWindow() const {
    return window ? window.Get() : Owner().GetInParents<Window>();
}

bool CodeWindow::IsMinimized() const {
    return window && window->IsMinimized();
}

bool CodeWindow::IsEditFullscreen() const {
    return window && window->IsFullscreen();
}

// Load adds this component only for editable code, so the lookup finds nothing before Load or
// after a read-only one.
IKeyboardTarget* CodeWindow::KeyboardTarget() const {
    return Owner().Get<CodeKeyboardTarget>();
}

void CodeWindow::OpenCode(std::u16string_view code) {
    Load(code, false);
    Parse();
}

// The order matters: the document opens with the field's text after conversion, so converting is
// no undoable edit, and the events are subscribed last, so that filling the field does not count
// as typing.
void CodeWindow::Load(std::u16string_view code, bool readOnly) {
    CodeInputField& field = CodeInput();
    field.options.readOnly = readOnly;
    field.options.resetOnDeActivation = !readOnly;
    field.SetText(code);
    if (!readOnly)
        ConvertIndentation(field, indentRule = CurrentIndentRule());
    // Reads the text back from the field instead of using `code`, since the conversion may have
    // changed it.
    document.Open(field.Text(), Time::UnscaledNow());
    if (!readOnly)
        SubscribeToEdits();
    UpdateSize();
}

void CodeWindow::SubscribeToEdits() {
    // The typing component comes first because the keyboard target is built with a reference to
    // it.
    CodeTyping& typing = Owner().Add<CodeTyping>(*this);
    Owner().Add<CodeKeyboardTarget>(*this, typing);

    CodeInputField& field = CodeInput();
    Keep(field.onTextMeshUpdated.Subscribe([this] { OnCodeChanged(); }));
    Keep(field.onWholeEdit.Subscribe([this] { document.EndStep(); }));
    Keep(field.onEndEdit.Subscribe([this](const std::u16string&) { OnCodeCommit(); }));
    Keep(field.onSelect.Subscribe([this](const std::u16string&) { OnFocus(); }));
    Keep(field.onClicked.Subscribe([this] { CodeTapped.Raise(*this); }));
    Keep(field.onTextSelection.Subscribe([this](int, int) {
        // A selection counts only while the pointer is pressed and the view is not scrubbing, so
        // one made from the keyboard raises nothing.
        if (!view->scrubbing && GameInput::PrimaryPointerPressed())
            TextSelectedByPointer.Raise(*this);
    }));
    // The name field must be set before Load, or its events are never hooked up. A frameless
    // window has none.
    if (fileNameText) {
        Keep(fileNameText->onSelect.Subscribe([this](const std::u16string&) { OnFocus(); }));
        Keep(fileNameText->onEndEdit.Subscribe(
            [this](const std::u16string& name) { OnNameTextEdited(name); }));
    }
}

// The document holds the text as the last change left it, converted already unless the rule has changed
// since.
void CodeWindow::OnCodeChanged() {
    const IndentRule rule = CurrentIndentRule();
    const bool sameRule = std::exchange(indentRule, rule) == rule;
    // With the rule unchanged, only lines that differ from the document's text are searched for
    // something to convert. After a change of rule the empty text makes the whole program count as
    // changed.
    ConvertIndentation(CodeInput(), rule, sameRule ? std::u16string_view(document.Text()) : u"");
    // The mesh can update without a change of text. Edit's answer keeps such an update from
    // dirtying the save or stopping a run.
    if (document.Edit(CodeInput().Text(), Time::UnscaledNow())) {
        workspace.sim.SetDirty();
        if (IsExecuting())
            workspace.sim.StopMainExecution();
    }
    UpdateSize();
    view->FollowCaret();
}

// A mistake made while typing shows from here on.
void CodeWindow::OnCodeCommit() {
    Parse();
}

void CodeWindow::OnNameTextEdited(const std::u16string& name) {
    Rename(ToUtf8(name));
}

// Fullscreen, the frame keeps its size and only the view is refitted. Otherwise the width follows
// the longest line and the height the number of lines, each within limits that grow with the
// window's content scale.
void CodeWindow::UpdateSize() {
    if (window && !window->IsFullscreen()) {
        const float scale = window->contentScale;
        const Vec2 needed = (view->TextSize() + FRAME_SIZE) * scale;
        // Nor does a long line take its buttons past the screen's right edge: the code scrolls sideways.
        const float across = RoomRightOfLeft(workspace, *window).value_or(needed.x);
        // The least width wins over the room. At scale 1, a needed width of 900 with 600 across
        // gives 600, but with 300 across it gives 400.
        window->minSize.x = std::max(std::min(needed.x, across), CODE_WINDOW_MIN_WIDTH * scale);
        // Past the screen's edge below it, the line being typed would be out of sight: the code scrolls
        // instead. Folded, it measures no room: placements move its header about, and no save keeps a height
        // that the window does not show, so it fits the room below it as it opens.
        const std::optional<float> below =
            window->IsMinimized() ? std::nullopt : RoomBelowTop(workspace, *window);
        const float room = below.value_or(SCROLLING_START_SIZE * scale);
        // The smallest of the three wins: at scale 1, text that needs 1000 with 500 of room below
        // gets 500, and with 900 of room it gets 720. Where no room was measured, the third value
        // equals the second and changes nothing.
        window->automaticSize.y = std::min({needed.y, SCROLLING_START_SIZE * scale, room});
        window->UpdateSize();
    }
    view->UpdateCodeInputSize();
}

void CodeWindow::OnFocus() {
    if (window)
        window->MoveToFront();
    BecomeActiveWindow();
}

void CodeWindow::BecomeActiveWindow() {
    if (window)
        workspace.activeWindow = window;
}

// Returns the replaced text, which the document's undo and redo need in exchange for the state
// they put in.
std::u16string CodeWindow::SetToCodeState(std::u16string state) {
    CodeInputField& field = CodeInput();
    std::u16string replaced = field.Text();
    field.SetText(state);
    // The caret goes to the end of what changed, so the player sees what that was.
    const auto firstChange = std::ranges::mismatch(state, replaced);
    // Compares from the back, but stops where the common beginning ends, so the two matches cannot
    // overlap. Going from "abc" to "abXYc", the front matches 2 characters and the back 1.
    const auto lastChange = std::mismatch(state.rbegin(), std::reverse_iterator(firstChange.in1),
                                          replaced.rbegin(), std::reverse_iterator(firstChange.in2));
    // What is left in front of the common ending is the caret's index: 4 in "abXYc", just behind
    // the Y. Going back to "abc" it is 2, where the letters vanished.
    field.SetStringPosition(static_cast<int>(state.rend() - lastChange.first));
    // While the field has focus, parsing waits for the end of the edit, as it does for typed text.
    if (!field.IsFocused())
        Parse();
    return replaced;
}

std::shared_ptr<const Program> CodeWindow::Parse() {
    return document.Parse();
}

// Text equal to the field's is left alone, which spares the caret and any error on show.
void CodeWindow::ApplyExternalCode(std::u16string_view code) {
    if (code == CodeInput().Text())
        return;
    CodeInput().SetText(code);
    if (Parse())
        CloseError();
}

// The end of an edit can reach this while the owner is being destroyed, hence the check.
void CodeWindow::Rename(const std::string& newName) {
    if (window && !Owner().IsDestroyed() && workspace.IsValidFileName(newName)) {
        workspace.RenameWindow(*window, newName);
        workspace.sim.SetDirty();
    }
    // Written back even after a refusal, so that the field shows the name in force and not the
    // rejected one.
    if (fileNameText)
        fileNameText->SetText(ToUtf16(FileName()));
}

void CodeWindow::OnWindowNamed() {
    CodeFiles& files = *workspace.sim.codeFiles;
    // The file takes its new name before the lookup, which goes by that name. It is added only
    // when the lookup does not answer with this very file, so one already listed is not added
    // twice.
    document.File()->Rename(window->windowName);
    if (files.Find(window->windowName) != document.File())
        files.Add(document.File());
    if (fileNameText)
        fileNameText->SetText(ToUtf16(window->windowName));
}

void CodeWindow::OnWindowClosed() {

    workspace.sim.codeFiles->Remove(*document.File());
    workspace.sim.SetDirty();
}

// In fullscreen the same button only leaves fullscreen. A window that takes part in a run cannot
// be deleted.
void CodeWindow::PromptDelete() {
    if (IsEditFullscreen())
        return window->ExitFullscreenReleasingFocus();
    if (!window || IsExecuting())
        return;
    const auto closePopup = [] { WarningPopup::Inst()->Close(); };
    // The popup can outlast the window, and a run can start while it is open, so the reference and
    // the run state are tested again on confirming.
    const auto confirm = [closePopup, self = Ref<CodeWindow>(this)] {
        closePopup();
        if (self && !self->IsExecuting())
            self->window->Close();
    };
    WarningPopup::Inst()->ShowPopup(Format(Localizer::Localize("popup_warning_delete_files"), FileName()),
                                    {{"delete", confirm}, {"cancel", closePopup}});
}

void CodeWindow::PressExecuteOrStop() {
    // ExecuteOrStop stands first because it must run on any platform; the conditions after it only
    // decide on leaving fullscreen. A press that stops the run answers false and stays there.
    if (ExecuteOrStop() && PlatformManager::UsesMobileLayout() && IsEditFullscreen() &&
        OptionHolder::IsEnabled("exit fullscreen on run", "enabled")) {
        window->ExitFullscreenReleasingFocus();
        workspace.view.PanCameraToDrone(*window);
    }
}

bool CodeWindow::ExecuteOrStop() {
    BecomeActiveWindow();
    MainSim& sim = workspace.sim;
    // Both must hold for the press to mean resume or stop: the window takes part in a run, and the
    // sim is running.
    if (!IsExecuting() || !sim.IsExecuting())
        return StartExecution(false);
    // Read before the mode changes, as it is also the result: true when a stepped run goes on at
    // full pace, false when the run was stopped.
    const bool resumes = sim.StepByStepMode();
    if (resumes)
        sim.SetStepByStepMode(false);
    else
        sim.StopMainExecution();
    return resumes;
}

// A frameless window answers with an empty list even when its controls have been given a button.
std::vector<const engine::RectTransform*> CodeWindow::RunButtons() const {
    std::vector<const engine::RectTransform*> buttons;
    for (const ColoredButton* button : {controls.executeButton.Get(), controls.stepByStepButton.Get()}) {
        if (button && window)
            buttons.push_back(&button->GetRect());
    }
    return buttons;
}

void CodeWindow::PressStepByStepButton() {
    BecomeActiveWindow();
    MainSim& sim = workspace.sim;
    // The first press starts a stepped run, a press during a stepped run takes one step, and a
    // press during a free run switches it to stepping.
    if (!IsExecuting() || !sim.IsExecuting())
        StartExecution(true);
    else if (sim.StepByStepMode())
        sim.NextExecutionStep();
    else
        sim.SetStepByStepMode(true);
}

// The old run ends before the text is parsed, so a mistake in the text leaves nothing running.
bool CodeWindow::StartExecution(bool stepByStep) {
    workspace.sim.StopMainExecution();
    runRequested.Raise();
    const std::shared_ptr<const Program> program = Parse();
    if (program)
        workspace.sim.StartMainExecution(program, stepByStep);
    return program != nullptr;
}

void CodeWindow::RunFromHotkey() {
    CodeInput().ReleaseFocus();
    MainSim& sim = workspace.sim;
    // Asks the sim alone, not this window's state, so a stepped run begun from another window goes
    // on too.
    if (sim.IsExecuting() && sim.StepByStepMode()) {
        sim.SetStepByStepMode(false);
        sim.NextExecutionStep();
    } else if (const std::shared_ptr<const Program> program = Parse()) {
        sim.StartMainExecution(program, false);
    }
}

void CodeWindow::StartExecutionMode(bool closeErrors) {
    controls.SetState(RunState::Running);
    if (closeErrors)
        CloseError();
}

void CodeWindow::StopExecutionMode() {
    if (IsExecuting())
        controls.SetState(RunState::Idle);
}

// Each call restarts the fade from the full run colour. Repeated every frame, it holds the colour
// there.
void CodeWindow::SetExecutionColor() {
    if (!OptionHolder::IsDisabled("code highlights"))
        fadeStartTime = Time::UnscaledNow();
}

void CodeWindow::UpdateFade() {
    const ThemePtr theme = ThemeManager::Theme();
    if (!fadeStartTime || !windowBackground || !theme)
        return;
    // Runs from 0 to 1: after 0.05 of the 0.2 it is 0.25, a quarter of the way back to the plain
    // frame colour.
    const auto progress =
        static_cast<float>(std::min((Time::UnscaledNow() - *fadeStartTime) / COLOR_FADE_DURATION, 1.0));
    windowBackground->SetColor(Lerp(theme->code.windowFrameExec, theme->ui.windowFrame, progress));
    // Cleared only after the final colour is set, so the frame ends exactly on it and later
    // updates leave it alone.
    if (progress >= 1)
        fadeStartTime.reset();
}

// A folded header that a placement narrows below its least width, as a turn to a narrower screen does, can
// leave the name too little room for a letter. The name's insets, where the header's own padding and spacing
// already keep it off the buttons, then shrink evenly as far as lets the whole name, or more of it, fit.
// Open, or while the name is edited, they stand whole.
void CodeWindow::FitFoldedName() {
    if (!fileNameText)
        return;
    engine::RectTransform& viewport = fileNameText->TextViewport();
    float inset = NAME_INSET;
    if (IsMinimized() && !fileNameText->IsFocused()) {
        const float room = fileNameText->GetRect().Size().x;
        const float name = fileNameText->TextComponent().PreferredWidth();
        // Half of the spare room goes to each side. With 100 of room, a name 90 wide gets 5, one
        // of 50 gets the full 8, and one of 120 gets 0.
        inset = std::clamp((room - name) / 2, 0.0f, NAME_INSET);
    }
    // This runs every frame, so the offsets are set only when the inset really changes.
    if (!engine::Approximately(viewport.OffsetMin().x, inset))
        viewport.SetOffsets({inset, viewport.OffsetMin().y}, {-inset, viewport.OffsetMax().y});
}

void CodeWindow::Update() {
    if (document.PollErrors())
        LastRuntimeErrorWindow = this;
    UpdateFade();
    FitFoldedName();
}

namespace {

// The corner is looked up anew at each call, so it follows the text as the view moves or scrolls.
// It is empty once the view is gone or has no cell for the index.
WorkspaceView::ScreenGoal CharacterCorner(engine::Ref<CodeView> codeView, int stringIndex) {
    return [codeView, stringIndex]() -> std::optional<Vec2> {
        const std::optional<Rect> cell = codeView ? codeView->CharacterScreenRect(stringIndex) : std::nullopt;
        return cell ? std::optional(cell->min) : std::nullopt;
    };
}

} // namespace

void CodeWindow::MoveCameraToCharacter(int stringIndex) {
    if (window)
        workspace.view.MoveCameraTo(*window, CharacterCorner(view, stringIndex));
}

void CodeWindow::MoveCameraToCharacter(int stringIndex, const Rect& seen) {
    if (window)
        workspace.view.MoveCameraTo(*window, CharacterCorner(view, stringIndex), seen);
}

void CodeWindow::ZoomCameraToCharacter(int stringIndex, float leastZoom) {
    if (window)
        workspace.view.ZoomCameraTo(*window, CharacterCorner(view, stringIndex), leastZoom);
}

bool CodeWindow::IsPointerOverCodeInput() const {

    // The ray tells the text from a notice that lies over it.
    return Raycast(GameInput::PointerPosition()) == &view->CodeText().Owner();
}

// A window without the fullscreen component, such as a frameless one, is never floating.
bool CodeWindow::IsFloatingEdit() const {
    const CodeFullscreen* fullscreen = Owner().Get<CodeFullscreen>();
    return fullscreen && fullscreen->IsFloatingEdit();
}

// The size belongs to the class, not to one window, so a change applies to the editors together.
float CodeWindow::FullscreenFontSize() const {
    return CodeFullscreen::FontSize();
}

void CodeWindow::SetFullscreenFontSize(float size) {
    CodeFullscreen::SetFontSize(size);
}

// Moves vertically only: an amount of 0.1 scrolls by 50.
void CodeWindow::Scroll(float amount) {
    view->ScrollBy({0, WHEEL_DISTANCE * amount});
}

} // namespace qeld
