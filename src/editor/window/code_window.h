#pragma once

#include "editor/window/code_document.h"
#include "editor/window/code_view.h"
#include "editor/window/indentation.h"
#include "editor/window/run_controls.h"
#include "workspace/window/window_content.h"

namespace qeld {

class IKeyboardTarget;
class Window;
class Workspace;

// Room for the header's buttons and a short name.
inline constexpr float CODE_WINDOW_MIN_WIDTH = 400;

// The editor of one program file. code_window_template.h builds it, in a window or frameless for a page.
//
// It keeps its document and its view in step and starts and stops runs. The rest is done by components beside
// it: CodeTyping, CodeKeyboardTarget, CodeFullscreen, CodeErrorDisplay, CodeTooltips and BreakPointPanel.
class CodeWindow : public engine::Widget,
                   public ICodeWindowContent,
                   public IRunnableWindowContent,
                   public engine::RectWatcher {
public:
    // Without a window it has no name and no frame.
    CodeWindow(Workspace& workspace, CodeView& view, Window* window = nullptr);

    // Between the name and what stands beside it in the header, where the header has room for it.
    static constexpr float NAME_INSET = 8;

    Workspace& workspace;
    CodeDocument document;
    RunControls controls;
    // Set by the template; a frameless one has neither.
    engine::Ref<CodeInputField> fileNameText;
    engine::Ref<engine::Graphic> windowBackground;

    // The window whose run-time error is the latest, and what the player does in any window's code. A new
    // run finds them empty: the window empties the first as it goes, and listeners leave with their tokens.
    static inline engine::Ref<CodeWindow> LastRuntimeErrorWindow;
    static inline engine::Event<CodeWindow&> CodeTapped;
    static inline engine::Event<CodeWindow&> TextSelectedByPointer;

    // The window is about to start a run, which may yet fail to parse.
    engine::Event<> runRequested;

    CodeView& View() const { return *view; }
    CodeInputField& CodeInput() const { return view->Field(); }
    const std::u16string& Text() const { return document.Text(); }
    std::uint64_t TextRevision() const { return document.Revision(); }
    // Without ".py"; other files import it by this name.
    std::string FileName() const override { return document.File()->FileName(); }
    // The frame on this object, and the nearest one at or above it: for an example, that of its page.
    Window* HostWindow() const override;
    Window* OwnerWindow() const;
    bool IsMinimized() const;
    bool IsEditFullscreen() const;
    // Null when the code is read-only.
    IKeyboardTarget* KeyboardTarget() const;

    // Call it once.
    void Load(std::u16string_view code, bool readOnly);
    // Takes in text that was edited outside the game.
    void ApplyExternalCode(std::u16string_view code);
    // Null when the text has a mistake, which is then shown.
    std::shared_ptr<const Program> Parse();
    bool HasError() const { return document.Error().has_value(); }
    void CloseError() { document.ClearError(); }
    // A name that is taken or unfit for a file is refused silently.
    void Rename(const std::string& newName);
    void PromptDelete();

    // Runs, resumes or stops; on a phone a run leaves fullscreen.
    void PressExecuteOrStop() override;
    void PressStepByStepButton() override;
    Icon ExecuteIcon() const override { return controls.ExecuteIcon(); }
    Icon StepByStepIcon() const override { return controls.StepByStepIcon(); }
    std::vector<const engine::RectTransform*> RunButtons() const override;
    // Whether a run started or went on.
    bool ExecuteOrStop();
    bool StartExecution(bool stepByStep);

    // For the runners, which say which windows take part in a run.
    bool IsExecuting() const override { return controls.State() != RunState::Idle; }
    void StartExecutionMode(bool closeErrors);
    void StartStepByStepMode() { controls.SetState(RunState::Stepping); }
    void StopExecutionMode();
    // Gives the frame the run colour, which fades unless this is called every frame.
    void SetExecutionColor();

    // Pans the workspace to a character that is off the screen.
    void MoveCameraToCharacter(int stringIndex);
    // The same, counting only `seen` of the screen as in sight.
    void MoveCameraToCharacter(int stringIndex, const engine::Rect& seen);
    // Brings the character to the middle of the screen, zooming in to at least `leastZoom`.
    void ZoomCameraToCharacter(int stringIndex, float leastZoom);
    void BecomeActiveWindow();

    void OpenCode(std::u16string_view code) override;
    void RunFromHotkey() override;
    void Undo() override { document.Undo(); }
    void Redo() override { document.Redo(); }
    bool CanRedo() const override { return document.CanRedo(); }
    bool IsPointerOverCodeInput() const override;
    bool IsFloatingEdit() const override;
    float FullscreenFontSize() const override;
    void SetFullscreenFontSize(float size) override;
    void Scroll(float amount) override;
    void OnWindowNamed() override;
    void OnWindowClosed() override;
    void OnWindowSized() override { view->UpdateCodeInputSize(); }

    void UpdateSize() override;
    // Of the code's field: the workspace counts a scroll, either way, for the saves.
    void OnRectMoved() override;

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SubscribeToEdits();
    void OnCodeChanged();
    void OnCodeCommit();
    // Of the code and of the name alike.
    void OnFocus();
    void OnNameTextEdited(const std::u16string& name);
    std::u16string SetToCodeState(std::u16string state);
    void UpdateFade();
    void FitFoldedName();

    engine::Ref<CodeView> view;
    engine::Ref<Window> window;
    std::optional<double> fadeStartTime;
    // The scroll, up and sideways, that the workspace was last told of.
    engine::Vec2 toldScroll{0};
    IndentRule indentRule = IndentRule::AsTyped; // By which the document's text was last converted.
};

} // namespace qeld
