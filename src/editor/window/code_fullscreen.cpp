/*
 * Takes a code window into and out of fullscreen and fits its font, header, completion list and
 * keyboard to each state. On the way out the On methods turn back what they set on the way in,
 * such as the delete button, the font size and the fit. Update follows what can change in between:
 * the focus, the keyboard's height and the way the device is held. The font size is one option
 * shared by the code windows.
 */
#include "editor/window/code_fullscreen.h"

#include "core/options/option_holder.h"
#include "editor/field/code_input_field.h"
#include "editor/field/code_input_field_target.h"
#include "editor/window/code_window.h"
#include "engine/device/device.h"
#include "platform/platform_manager.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/window/window_frame.h"

namespace qeld {

using namespace engine;

namespace {

constexpr std::string_view CODE_FONT_OPTION = "code font size";
constexpr float MIN_CODE_FONT = 12;
constexpr float MAX_CODE_FONT = 36;

// What the code leaves free below and above itself while the header is a bar at the bottom.
constexpr float PORTRAIT_BAR_INSET = 56;
constexpr float PORTRAIT_CODE_TOP_INSET = 10;

} // namespace

// The host window is dereferenced here, so the code window must already have one.
CodeFullscreen::CodeFullscreen(CodeWindow& code, const Frame& frame)
    : code(code), window(*code.HostWindow()), frame(frame) {}

CodeWindow* CodeFullscreen::ActiveFullscreen() {
    const Window* fullscreen = Window::ActiveFullscreenWindow();
    return fullscreen ? fullscreen->Content<CodeWindow>() : nullptr;
}

float CodeFullscreen::FontSize() {
    return std::clamp(OptionHolder::GetFloat(CODE_FONT_OPTION, DEFAULT_CODE_FONT), MIN_CODE_FONT,
                      MAX_CODE_FONT);
}

void CodeFullscreen::SetFontSize(float size) {
    const float previous = FontSize();
    // The limits apply first, then a tie goes to the even number: 40 gives 36, 12.5 gives 12 and
    // 13.5 gives 14. Only the code window now in fullscreen is resized here; another picks the
    // size up in OnEnterFullscreen.
    size = RoundHalfToEven(std::clamp(size, MIN_CODE_FONT, MAX_CODE_FONT));
    if (size == previous)
        return;
    OptionHolder::SetOptionForTheRun(CODE_FONT_OPTION, size);
    if (const CodeWindow* active = ActiveFullscreen()) {
        active->View().SetFontSize(size);
        active->View().SettleAfterFontChange(previous);
    }
}

bool CodeFullscreen::EditsInFullscreen() const {
    // Also true outside fullscreen, on a mobile device that does not qualify for editing in place.
    return window.IsFullscreen() ||
           (PlatformManager::IsMobile() && !FloatingCodeEdit::DeviceQualifies(code.workspace));
}

void CodeFullscreen::EnterEditFullscreenNoFocus(std::optional<int> scrollToStringPosition) {
    if (!window.IsFullscreen()) {
        code.BecomeActiveWindow();
        window.EnterFullscreen();
    }
    if (scrollToStringPosition)
        code.View().ScrollToStringPosition(*scrollToStringPosition, true);
}

void CodeFullscreen::ToggleFullscreenFromButton() {
    if (window.IsFullscreen())
        window.ExitFullscreenReleasingFocus();
    else
        EnterEditFullscreenNoFocus(std::nullopt);
}

float CodeFullscreen::FullscreenViewportWidth() const {
    return code.View().Viewport().Size().x;
}

void CodeFullscreen::OnBeforeEnterFullscreen() {
    ShowDelete(false);
}

void CodeFullscreen::OnEnterFullscreen() {
    CloseCompletion();
    code.View().SetFontSize(FontSize());
    code.View().SetFit(CodeView::Fit::Fullscreen);
    // A focused file name keeps the keyboard; otherwise the code becomes its target.
    if (IKeyboardHost::Inst() && !IsNameFocused())
        IKeyboardHost::Inst()->SetActiveTarget(*code.KeyboardTarget());
    RefreshPortraitBar();
}

void CodeFullscreen::OnFullscreenRectChanged() {
    code.View().UpdateCodeInputSize();
}

void CodeFullscreen::ReleaseFullscreenFocus() {
    code.CodeInput().ReleaseFocus();
}

void CodeFullscreen::OnExitFullscreenEarly() {
    code.fileNameText->ReleaseFocus();
    // BindKeyboard may have given the keyboard to either field, so both targets are cleared.
    if (IKeyboardHost* keyboard = IKeyboardHost::Inst()) {
        keyboard->ClearActiveTarget(*code.KeyboardTarget());
        keyboard->ClearActiveTarget(*code.fileNameText->Owner().Get<CodeInputFieldTarget>());
    }
    ShowDelete(true);
}

void CodeFullscreen::OnExitFullscreenBeforeReparent() {
    CloseCompletion();
    code.View().SetFontSize(DEFAULT_CODE_FONT);
}

void CodeFullscreen::OnExitFullscreenLate() {
    RefreshPortraitBar();
    code.UpdateSize();
    code.View().SetFit(CodeView::Fit::Window);
}

// Fullscreen, the header has no delete button; the fullscreen button leads back.
void CodeFullscreen::ShowDelete(bool showDelete) const {
    frame.deleteButton.SetActive(showDelete);
}

bool CodeFullscreen::IsNameFocused() const {
    return code.fileNameText->IsFocused();
}

void CodeFullscreen::CloseCompletion() const {
    code.KeyboardTarget()->CloseCompletion();
}

void CodeFullscreen::Update() {
    const bool focused = code.CodeInput().IsFocused() || IsNameFocused();
    if (PlatformManager::IsMobile()) {
        const bool qualifies =
            focused && !window.IsFullscreen() && FloatingCodeEdit::DeviceQualifies(code.workspace);
        // The step is acted on in two places. An edit that ends gives up its focus before
        // BindKeyboard looks at it. Fullscreen is entered last, and the check below then reads the
        // window's state afresh, so the keyboard's height can be applied in the same call.
        const FloatingCodeEdit::Step step = floatingEdit.Next(focused, window.IsFullscreen(), qualifies);
        if (step == FloatingCodeEdit::Step::EndEdit)
            EndFloatingEdit();
        BindKeyboard();
        RefreshPortraitBar();
        if (step == FloatingCodeEdit::Step::EnterFullscreen)
            window.EnterFullscreen();
    }
    if (window.IsFullscreen())
        window.ApplyFullscreenRect(Window::CurrentKeyboardPx());
}

// Editing in place is no longer allowed (the keyboard was unplugged): the completion list goes with it.
void CodeFullscreen::EndFloatingEdit() {
    CloseCompletion();
    (IsNameFocused() ? *code.fileNameText : code.CodeInput()).DeactivateInputField();
}

void CodeFullscreen::BindKeyboard() const {
    // Without the custom keyboard, or while the code is edited in place, the keyboard's target is
    // left as it is.
    if (!IKeyboardHost::CustomActive() || floatingEdit.IsEditing())
        return;
    if (code.CodeInput().IsFocused())
        IKeyboardHost::Inst()->SetActiveTarget(*code.KeyboardTarget());
    else if (IsNameFocused())
        IKeyboardHost::Inst()->SetActiveTarget(*code.fileNameText->Owner().Get<CodeInputFieldTarget>());
}

// Upright and above the game's keyboard, the header's buttons move down to where the thumbs are.
void CodeFullscreen::RefreshPortraitBar() {
    const bool wanted = PlatformManager::UsesMobileLayout() && window.IsFullscreen() &&
                        !Device::Inst()->IsLandscape() && IKeyboardHost::CustomActive();
    // The exchange stores the new state and answers the old one, so the header and body are moved
    // only when the state changes, however often this is called.
    if (std::exchange(portraitBarApplied, wanted) == wanted)
        return;
    wanted ? ApplyPortraitBar() : RestorePortraitBar();
}

void CodeFullscreen::ApplyPortraitBar() const {
    engine::Node(frame.header).Bottom(WINDOW_HEADER_HEIGHT);
    // The second inset is the bottom one and the fourth the top one. With the header below, 56
    // stays free there and 10 above; RestorePortraitBar gives the top the header's height again
    // and the bottom the rim.
    engine::Node(frame.body).Stretch({WINDOW_RIM, PORTRAIT_BAR_INSET, WINDOW_RIM, PORTRAIT_CODE_TOP_INSET});
}

void CodeFullscreen::RestorePortraitBar() const {
    engine::Node(frame.header).Top(WINDOW_HEADER_HEIGHT);
    engine::Node(frame.body).Stretch({WINDOW_RIM, WINDOW_RIM, WINDOW_RIM, WINDOW_HEADER_HEIGHT});
}

} // namespace qeld
