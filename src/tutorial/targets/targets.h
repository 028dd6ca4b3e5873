// What tutorial steps point at and ask about: the main code window and its controls, keys of the game's
// keyboard, the inventory's items and the tooltip.
//
// Each finder answers none, false or empty rather than failing when the thing is not there, and the
// appenders add entries that may read as none, which every consumer skips. Only EnsureMainWindow changes
// the game: it opens "main" when no code window is open. The finders run every frame inside a step's target
// functions, so each is a lookup or a walk over one window or the keyboard.
#pragma once

#include "engine/base/ref.h"
#include "tutorial/step/step_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace qeld {

namespace engine {
class Component;
}

class ButtonRow;
class CodeWindow;
class Inventory;
class ResearchMenu;
class UISim;
enum class MainButton;
class Keyboard;
class MainSim;
class Window;
class Workspace;
enum class EKeyboardKey : std::int32_t;

// A component's rectangle, or none.
UiRef RectOf(const engine::Component* component);

// What the tutorial finds its targets in; the wiring fills it in as the game scene is put together.
struct TutorialScene {
    Workspace& workspace;
    engine::Ref<Inventory> inventory;
    engine::Ref<ButtonRow> buttons;
    // The farm that runs the examples of pages; may be null.
    const UISim* documentation = nullptr;
};

class Targets {
public:
    // The window that holds the program the tutorial teaches.
    static constexpr std::string_view MAIN_WINDOW = "main";
    static constexpr engine::Vec2 MAIN_WINDOW_OFFSET{300, -150};

    explicit Targets(const TutorialScene& scene);

    Workspace& Ws() const { return workspace; }
    bool IsExecuting() const;
    double ItemCount(std::string_view item) const;
    UiRef ItemUI(std::string_view item) const;

    bool TooltipOnScreen() const;
    // The tooltip shows and belongs to `target` or to something inside it.
    bool TooltipShowsPartOf(const engine::RectTransform* target) const;
    UiRef TooltipPanel() const;

    // "main", else the first code window open, else none.
    CodeWindow* MainWindow() const;
    CodeWindow* EnsureMainWindow() const;

    // The code as the tutorial compares it (NormalizeCode); empty without a window.
    static std::u16string Code(const CodeWindow* window);
    static bool IsFullscreen(const CodeWindow* window);
    // The host window, and while it is fullscreen the keyboard, which may be none.
    static void Editor(const CodeWindow* window, UiList& into);
    // Every coloured button of the host window, inactive ones too, then the file-name label.
    static void WindowControls(const CodeWindow* window, UiList& into);
    static UiRef RunButton(const CodeWindow* window);
    static UiRef StepButton(const CodeWindow* window);
    // The window's step button while it is on the screen; else, when the camera has moved on (to the
    // window's error, say), the running program's bar's step button, which steps the same program.
    UiRef StepButtonInSight(const CodeWindow* window) const;
    // Whether the target's middle is on the screen and clear of the keyboard and of the running program's
    // bar.
    bool InSight(const engine::RectTransform& target) const;
    static UiRef CodeArea(const CodeWindow* window);
    // Only while the window is fullscreen.
    static UiRef ExitFullscreenButton(const CodeWindow* window);
    static UiRef CloseButton(const Window* window);

    // The game's keyboard while it is the active one and shown.
    static Keyboard* VisibleKeyboard();
    static UiRef KeyboardRoot();
    // The first active key of the visible keyboard that is `key`.
    static UiRef Key(std::optional<EKeyboardKey> key);
    // The key that types the next character of `word` after the window's code, while the code is a proper
    // beginning of it.
    static std::optional<EKeyboardKey> NextKeyOf(const CodeWindow* window, std::u16string_view word);

    // The completion list and its selected row, while it is open.
    bool CompletionOpen() const;
    UiRef CompletionList() const;
    UiRef SelectedCompletionRow() const;
    std::u16string CompletionSelection() const;
    // What the player has typed of the word that the list completes.
    std::u16string CompletionTyped() const;

    ResearchMenu* Research() const;
    UiRef MainButtonOf(MainButton which) const;
    bool DocsFarmRunning() const;
    bool SearchOpen() const;
    UiRef SearchBox() const;

private:
    Workspace& workspace;
    engine::Ref<Inventory> inventory;
    engine::Ref<ButtonRow> buttons;
    const UISim* documentation;
};

} // namespace qeld
