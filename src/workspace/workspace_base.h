#pragma once

#include "engine/canvas/node.h"
#include "workspace/window/window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

class ClearPlacesFound;

// Builds a window below the container; see window_frame.h.
using WindowTemplate = std::function<Window&(engine::Node container)>;

enum class WorkspaceCursor { Default, Text, HorizontalResize, VerticalResize, BidirectionalResize };

// Counts of the changes to what a save keeps of the windows. What keeps a copy of that compares the counts
// with those that it last saw, and walks the windows again only when they moved on.
struct WindowChanges {
    // Which windows are open, and under what names.
    std::uint64_t windows = 0;
    // Those, and each window's place, size, stacking, docking, folding, scrolling and page. Counted from the
    // windows' own rectangles, so that no mover of a window needs to remember it.
    std::uint64_t layout = 0;

    bool operator==(const WindowChanges&) const = default;
};

// A screen with floating windows: it keeps them under unique names and shows the resize cursors.
// Main thread only.
class WorkspaceBase : public engine::Widget, public engine::RectWatcher {
public:
    explicit WorkspaceBase(engine::RectTransform& container);
    ~WorkspaceBase() override;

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
    // Those named come first, in this order, as a save gives back the order in which they were opened; the
    // others follow as they were.
    void ReorderOpenWindows(std::span<const std::string> names);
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

    WindowChanges Changes() const { return changes; }
    void NoteLayoutChanged() { ++changes.layout; }
    // Of the container: the windows' order. Of the farm's marker, from which the game's windows are placed.
    void OnChildrenChanged() override { NoteLayoutChanged(); }
    void OnRectMoved() override { NoteLayoutChanged(); }

    virtual float ZoomFactor() const { return 1; }
    // The places clear of what must stay in sight that its windows' placement has found.
    ClearPlacesFound& PlacesFound();
    virtual void OnWindowRectChanged(Window&) {}
    // After the player has dragged a window to a new place, and it has docked there.
    virtual void OnWindowDropped(Window&) {}

protected:
    virtual WorkspaceCursor GetCursorForHoveredWindow(Window& window) const;

    void OnCreated() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowCursor(WorkspaceCursor cursor);
    void NoteWindowsChanged();

    std::vector<engine::Ref<Window>> openWindows;
    WindowChanges changes;
    std::unique_ptr<ClearPlacesFound> placesFound;
    WorkspaceCursor shownCursor = WorkspaceCursor::Default;
};

} // namespace qeld
