/*
 * Prints where the open windows lie against the visible area when an environment variable asks for
 * it, and has helpers that put a rectangle or a move into words.
 */
#include "workspace/windows_wander.h"

namespace qeld {

std::string Describe(const Rect& rect) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", rect.min.x, rect.min.y, rect.max.x,
                       rect.max.y);
}
std::string DescribeMove(Vec2 from, Vec2 by) {
    return fmt::format("({:.1f}, {:.1f}) by ({:.1f}, {:.1f})", from.x, from.y, by.x, by.y);
}

void WindowsWander::TraceOnTheScreen(const char* after) {
    // Only the variable's presence counts, so setting it to 0 still turns the trace on.
    if (!std::getenv("QELD_WINDOW_TRACE"))
        return;
    std::cout << "  " << after << ", on the screen " << Describe(ScreenSafeArea()) << " at zoom "
              << TheWorkspace().ZoomFactor() << ":\n";
    for (const Window* window : BackToFront())
        std::cout << "    " << window->windowName << " " << Describe(window->GetRect().WorldRect())
                  << (window->IsMinimized() ? " folded" : "") << (window->DockedParent() ? " docked" : "")
                  << "\n";
}

} // namespace qeld
