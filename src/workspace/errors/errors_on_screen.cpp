/*
 * Walks the open windows and collects the rectangles of the error notices, boxes and outlines that
 * are drawn at the moment of the call. Windows that are inactive or disabled are skipped with
 * everything in them.
 */
#include "workspace/errors/errors_on_screen.h"

#include "workspace/errors/error_message.h"
#include "workspace/errors/error_popup.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Rect;

std::vector<Rect> ErrorMessagesOnScreen(const Workspace& workspace) {
    std::vector<Rect> shown;
    for (const Window* window : workspace.OpenWindows()) {
        if (!window->IsActiveAndEnabled())
            continue;
        for (const ErrorPopup* popup : window->Owner().GetAllInChildren<ErrorPopup>()) {
            if (const std::optional<Rect> drawn = popup->Bounds())
                shown.push_back(*drawn);
        }
        for (const ErrorMessage* message : window->Owner().GetAllInChildren<ErrorMessage>()) {
            if (const std::optional<Rect> drawn = message->BoxBounds())
                shown.push_back(*drawn);
            // Asked apart from the box, since an outline can show alone while a notice holds the
            // message.
            if (message->OutlineShows())
                shown.push_back(message->OutlineWorldRect());
        }
    }
    return shown;
}

} // namespace qeld
