/*
 * Passes requests on to the workspace's code windows, which are looked up afresh at each call, so
 * no window pointer is kept between calls. A request for one file does nothing when no window
 * shows it.
 */
#include "editor/debug/execution_display.h"

#include "editor/window/code_window.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

ExecutionDisplay::ExecutionDisplay(Workspace& workspace) : workspace(workspace) {}

std::vector<CodeWindow*> ExecutionDisplay::Windows() const {
    // An empty reference gives an empty list, which turns the requests into no-ops.
    return workspace ? workspace->ContentsOf<CodeWindow>() : std::vector<CodeWindow*>{};
}

CodeWindow* ExecutionDisplay::WindowOf(const CodeFile& file) const {
    for (CodeWindow* window : Windows()) {
        if (window->document.File().get() == &file)
            return window;
    }
    return nullptr;
}

void ExecutionDisplay::StopExecutionMode() {
    std::ranges::for_each(Windows(), &CodeWindow::StopExecutionMode);
}

void ExecutionDisplay::CloseErrors() {
    std::ranges::for_each(Windows(), &CodeWindow::CloseError);
}

void ExecutionDisplay::SwitchStepByStepMode(bool stepByStep) {
    for (CodeWindow* window : Windows()) {
        // Windows that are not executing keep their mode. Leaving stepping passes true, as
        // ShowSecondFarmRun does, where FollowExecution passes false.
        if (window->IsExecuting())
            stepByStep ? window->StartStepByStepMode() : window->StartExecutionMode(true);
    }
}

void ExecutionDisplay::FollowExecution(const CodeFile& file, bool stepByStep) {
    CodeWindow* window = WindowOf(file);
    if (!window)
        return;
    // Execution mode is entered first even for a stepped run; stepping is then switched on over
    // it.
    window->StartExecutionMode(false);
    if (stepByStep)
        window->StartStepByStepMode();
    window->HostWindow()->MoveToFront();
}

void ExecutionDisplay::ShowSecondFarmRun(const CodeFile& file) {
    if (CodeWindow* window = WindowOf(file))
        window->StartExecutionMode(true);
}

void ExecutionDisplay::SetExecutionColor(const CodeFile& file) {
    if (CodeWindow* window = WindowOf(file))
        window->SetExecutionColor();
}

} // namespace qeld
