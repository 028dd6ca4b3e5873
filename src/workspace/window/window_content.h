// What a window's frame and its workspace ask of the component that shows the window's content. That
// component lies on the same object as the Window.
#pragma once

#include "ui/widgets/icons.h"

#include <string>
#include <string_view>
#include <vector>

namespace qeld {

namespace engine {
class RectTransform;
}

class Window;

class IWindowContent {
public:
    // The window was registered or renamed; Window::windowName holds the new name.
    virtual void OnWindowNamed() {}
    // The window left its workspace's registry and is about to be destroyed.
    virtual void OnWindowClosed() {}
    // The size rule was applied to a window that is neither minimised nor fullscreen.
    virtual void OnWindowSized() {}
    // The wheel turned over the window: 0.1 for a notch away from the player.
    virtual void Scroll(float amount) = 0;

protected:
    ~IWindowContent() = default;
};

class ICodeWindowContent : public IWindowContent {
public:
    // Shows the code as editable text and parses it.
    virtual void OpenCode(std::u16string_view code) = 0;
    // Fits the window to its text, and while it is open to the room that the screen leaves below its top.
    virtual void UpdateSize() = 0;
    // Parses the code and, unless that fails, starts the run.
    virtual void RunFromHotkey() = 0;

    // Each window keeps its own history.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanRedo() const = 0;

    virtual bool IsPointerOverCodeInput() const = 0;
    virtual bool IsFloatingEdit() const = 0;

    // What a pinch changes while the window is fullscreen.
    virtual float FullscreenFontSize() const = 0;
    virtual void SetFullscreenFontSize(float size) = 0;

protected:
    ~ICodeWindowContent() = default;
};

class IDocsWindowContent : public IWindowContent {
public:
    virtual void LoadDoc(std::string_view page) = 0;
    // The page that it shows, as a save records it.
    virtual std::string OpenDoc() const = 0;

protected:
    ~IDocsWindowContent() = default;
};

// A window whose program can run, as the bar at the foot of a small screen repeats it.
class IRunnableWindowContent {
public:
    virtual bool IsExecuting() const = 0;
    virtual Icon ExecuteIcon() const = 0;
    virtual Icon StepByStepIcon() const = 0;
    virtual std::string FileName() const = 0;
    virtual Window* HostWindow() const = 0;
    // The run and step buttons in its window's title bar, those that it has.
    virtual std::vector<const engine::RectTransform*> RunButtons() const = 0;

    virtual void PressExecuteOrStop() = 0;
    virtual void PressStepByStepButton() = 0;

protected:
    ~IRunnableWindowContent() = default;
};

// How a kind of window takes part in going fullscreen. The calls come in the order listed.
class IFullscreenWindowContent {
public:
    // True makes the close button of a fullscreen window only leave fullscreen.
    virtual bool ExitFullscreenOnClose() const = 0;
    // A change of it has the fullscreen rectangle applied again; -1 without a viewport.
    virtual float FullscreenViewportWidth() const = 0;

    // Before and after the window moves into the fullscreen layer.
    virtual void OnBeforeEnterFullscreen() {}
    virtual void OnEnterFullscreen() {}
    virtual void OnFullscreenRectChanged() {}

    // Only when the player or another window ends the fullscreen.
    virtual void ReleaseFullscreenFocus() {}
    virtual void OnExitFullscreenEarly() {}
    virtual void OnExitFullscreenBeforeReparent() {}
    virtual void OnExitFullscreenLate() {}

protected:
    ~IFullscreenWindowContent() = default;
};

} // namespace qeld
