#pragma once

#include "engine/canvas/node.h"
#include "workspace/window/window.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// Builds a window below the container; see window_frame.h.
using WindowTemplate = std::function<Window&(engine::Node container)>;

enum class WorkspaceCursor { Default, Text, HorizontalResize, VerticalResize, BidirectionalResize };

// A screen with floating windows: it keeps them under unique names and shows the resize cursors.
// Main thread only.
class WorkspaceBase : public engine::Widget {
public:
    explicit WorkspaceBase(engine::RectTransform& container) : container(container) {}

    // Undocked windows are its direct children.
    engine::RectTransform& container;
    engine::Ref<Window> ResizingWindow;

    // The offset is the top left corner in the container. A size of zero keeps the template's.
    Window& OpenWindow(const WindowTemplate& build, std::string windowName, engine::Vec2 offset,
                       engine::Vec2 size);
    // Whatever held the new name drops out of the registry: ask IsValidFileName first.
    void RenameWindow(Window& window, std::string newWindowName);
    virtual void RemoveWindow(Window& window);

    // In the order they were opened.
    std::vector<Window*> OpenWindows() const;
    // The same without a copy; a closed window reads as none until the end of the frame.
    std::span<const engine::Ref<Window>> OpenWindowRefs() const { return openWindows; }
    int OpenWindowCount() const { return static_cast<int>(openWindows.size()); }
    // The contents that are a `T`, such as all CodeWindows.
    template <class T>
    std::vector<T*> ContentsOf() const {
        std::vector<T*> contents;
        for (const Window* window : OpenWindows()) {
            if (T* content = window->Content<T>())
                contents.push_back(content);
        }
        return contents;
    }

    bool IsWindowOpen(std::string_view windowName, bool ignoreCase = false) const;
    Window* GetOpenWindow(std::string_view windowName) const;
    // The frontmost window under a screen point.
    Window* GetOpenWindow(engine::Vec2 screenPos) const;

    // Fit to be a file's name, and not open in any letter case.
    virtual bool IsValidFileName(std::string_view fileName) const;
    // The prefix and the first number from 0 that gives a valid name.
    std::string GenerateFileName(std::string_view prefix) const;

    virtual float ZoomFactor() const { return 1; }
    virtual void OnWindowRectChanged(Window&) {}
    // After the player has dragged a window to a new place, and it has docked there.
    virtual void OnWindowDropped(Window&) {}

protected:
    virtual WorkspaceCursor GetCursorForHoveredWindow(Window& window) const;

    void OnDisable() override;
    void Update() override;

private:
    void ShowCursor(WorkspaceCursor cursor);

    std::vector<engine::Ref<Window>> openWindows;
    WorkspaceCursor shownCursor = WorkspaceCursor::Default;
};

} // namespace qeld
