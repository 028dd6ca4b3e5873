/*
 * Builds a text of the screen size, the zoom and the canvas scale, then a line for each open
 * window that is active and not fullscreen, with its corners and scale.
 */
#include "workspace/window/floating_window_log.h"

#include "workspace/screen_metrics.h"
#include "workspace/workspace.h"

namespace qeld {

std::string FloatingWindowLog::Describe(const Workspace* workspace) {
    if (!workspace)
        return "Floating windows: no workspace";
    std::string text =
        fmt::format("Floating windows: screen {}x{}, zoom {:.4f}, editor canvas scale {:.4f}", ScreenSize().x,
                    ScreenSize().y, workspace->ZoomFactor(), workspace->view.CanvasScale());

    std::vector<Window*> windows = workspace->OpenWindows();
    // Sorting by name keeps the lines in a steady order between two logs, and works on a local
    // vector, so the workspace's own order is untouched.
    std::ranges::sort(windows, {}, &Window::windowName);
    for (const Window* window : windows) {
        if (!window->IsActiveAndEnabled() || window->IsFullscreen())
            continue;
        const auto [min, max] = window->GetRect().WorldRect();
        text += fmt::format("\n  {}: ({:.1f}, {:.1f}) to ({:.1f}, {:.1f}), scale {:.4f}", window->windowName,
                            min.x, min.y, max.x, max.y, window->GetRect().WorldScale().x);
    }
    return text;
}

} // namespace qeld
