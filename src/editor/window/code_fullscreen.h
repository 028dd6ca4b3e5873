#pragma once

#include "engine/canvas/widget.h"
#include "workspace/window/floating_code_edit.h"
#include "workspace/window/window_content.h"

namespace qeld {

class CodeWindow;
class Window;

// How a code window is edited on a touch device. Focusing it takes it fullscreen, where the code has a font
// size of its own and scrolls sideways; only a large screen with a hardware keyboard edits it where it
// floats.
class CodeFullscreen : public engine::Widget, public IFullscreenWindowContent {
public:
    struct Frame {
        engine::RectTransform& header;
        engine::RectTransform& body;
        engine::Object& deleteButton;
    };

    CodeFullscreen(CodeWindow& code, const Frame& frame);

    // The code window that is fullscreen, or null.
    static CodeWindow* ActiveFullscreen();

    // The option "code font size": a whole number from 12 to 36. Setting it restyles the fullscreen window.
    static float FontSize();
    static void SetFontSize(float size);

    bool IsFloatingEdit() const { return floatingEdit.IsEditing(); }
    // Whether the window is fullscreen, or would be if it were focused.
    bool EditsInFullscreen() const;
    void EnterEditFullscreenNoFocus(std::optional<int> scrollToStringPosition);
    void ToggleFullscreenFromButton();

    bool ExitFullscreenOnClose() const override { return true; }
    float FullscreenViewportWidth() const override;
    void OnBeforeEnterFullscreen() override;
    void OnEnterFullscreen() override;
    void OnFullscreenRectChanged() override;
    void ReleaseFullscreenFocus() override;
    void OnExitFullscreenEarly() override;
    void OnExitFullscreenBeforeReparent() override;
    void OnExitFullscreenLate() override;

protected:
    void Update() override;

private:
    bool IsNameFocused() const;
    void ShowDelete(bool showDelete) const;
    void CloseCompletion() const;
    void EndFloatingEdit();
    void BindKeyboard() const;
    void RefreshPortraitBar();
    // The header at the foot of the window, and back at its head.
    void ApplyPortraitBar() const;
    void RestorePortraitBar() const;

    CodeWindow& code;
    Window& window;
    Frame frame;
    FloatingCodeEdit floatingEdit;
    bool portraitBarApplied = false;
};

} // namespace qeld
