/*
 * Keeps the list of a screen's floating windows and picks the cursor for the one under the
 * pointer. Opening a window goes through renaming, which drops whatever else held the name, so a
 * newcomer replaces a namesake in the list. Changes to the list raise two counters, by which the
 * holder of a copy can tell that it is stale. The update finds the window being resized or
 * hovered, asks which of its edges the pointer is on, and passes a cursor to the display only when
 * it differs from the last one.
 */
#include "workspace/workspace_base.h"

#include "core/file_names.h"
#include "engine/base/text/unicode.h"
#include "engine/device/device.h"
#include "ui/input/game_input.h"
#include "workspace/view/clear_place.h"

#include <algorithm>

namespace qeld {
namespace {

// In pixels, of every cursor's picture. They point with their centre.
constexpr int CURSOR_SIZE = 32;

std::string_view CursorPicture(WorkspaceCursor cursor) {
    switch (cursor) {
    case WorkspaceCursor::Text: return "Sprites/Cursors/Text.png";
    case WorkspaceCursor::HorizontalResize: return "Sprites/Cursors/ResizeHorizontal.png";
    case WorkspaceCursor::VerticalResize: return "Sprites/Cursors/ResizeVertical.png";
    case WorkspaceCursor::BidirectionalResize: return "Sprites/Cursors/ResizeBoth.png";
    case WorkspaceCursor::Default: break;
    }
    return {};
}

} // namespace

WorkspaceBase::WorkspaceBase(engine::RectTransform& container) : container(container) {}

// Defined here because the header only declares ClearPlacesFound, and unique_ptr needs the
// complete type to delete it.
WorkspaceBase::~WorkspaceBase() = default;

// Built on the first call and kept, so later calls share what earlier ones found. The reference is
// good for as long as the workspace lives.
ClearPlacesFound& WorkspaceBase::PlacesFound() {
    if (!placesFound)
        placesFound = std::make_unique<ClearPlacesFound>();
    return *placesFound;
}

Window& WorkspaceBase::OpenWindow(const WindowTemplate& build, std::string windowName, engine::Vec2 offset,
                                  engine::Vec2 size) {
    Window& window = build(container);
    window.workspace = this;
    // Listed before it has its name: RenameWindow spares this window and drops the others that
    // hold the name.
    openWindows.emplace_back(&window);
    window.GetRect().SetAnchoredPosition(offset);
    RenameWindow(window, std::move(windowName));
    if (size != engine::Vec2(0)) {
        window.playerSetSize = size;
        window.UpdateSize();
    }
    OnWindowRectChanged(window);
    NoteWindowsChanged();
    return window;
}

// Names are compared exactly here, so "Main" does not push out "main"; IsValidFileName is what
// refuses such a pair. Entries whose window is gone are swept out in the same pass.
void WorkspaceBase::RenameWindow(Window& window, std::string newWindowName) {
    std::erase_if(openWindows, [&](const engine::Ref<Window>& other) {
        return !other || (other.Get() != &window && other->windowName == newWindowName);
    });
    window.windowName = std::move(newWindowName);
    window.Owner().name = window.windowName;
    NoteWindowsChanged();
    // Told last, so that the content already finds the new name on the window and its object.
    if (IWindowContent* content = window.Content())
        content->OnWindowNamed();
}

void WorkspaceBase::RemoveWindow(Window& window) {
    const auto removed =
        std::erase_if(openWindows, [&](const engine::Ref<Window>& other) { return other.Get() == &window; });
    NoteWindowsChanged();
    // Only a window that was still listed has its content told, so a second call for the same
    // window does not close the content twice.
    if (removed > 0 && window.Content())
        window.Content()->OnWindowClosed();
}

// Windows that are not named, and entries whose window is gone, get the place just past the last
// name. With a, b, c, d open and the names c, a, the places are 1, 2, 0, 2, which gives c, a, b,
// d; the sort must be stable to keep b before d. A name that is not open changes nothing.
void WorkspaceBase::ReorderOpenWindows(std::span<const std::string> names) {
    const auto placeOf = [&](const engine::Ref<Window>& window) {
        const auto named = window ? std::ranges::find(names, window->windowName) : names.end();
        return named - names.begin();
    };
    std::ranges::stable_sort(openWindows, {}, placeOf);
    NoteWindowsChanged();
}

std::vector<Window*> WorkspaceBase::OpenWindows() const {
    std::vector<Window*> windows;
    for (const engine::Ref<Window>& window : openWindows) {
        if (window)
            windows.push_back(window.Get());
    }
    return windows;
}

bool WorkspaceBase::IsWindowOpen(std::string_view windowName, bool ignoreCase) const {
    if (!ignoreCase)
        return GetOpenWindow(windowName) != nullptr;
    return std::ranges::any_of(OpenWindows(), [&](const Window* window) {
        return engine::EqualsIgnoringCase(window->windowName, windowName);
    });
}

Window* WorkspaceBase::GetOpenWindow(std::string_view windowName) const {
    for (const engine::Ref<Window>& window : openWindows) {
        if (window && window->windowName == windowName)
            return window.Get();
    }
    return nullptr;
}

Window* WorkspaceBase::GetOpenWindow(engine::Vec2 screenPos) const {
    // A fullscreen window of this workspace hides the rest, so a point outside it finds nothing
    // rather than a window behind it.
    if (Window* covering = Window::CoveringFullscreenWindow(); covering && covering->workspace.Get() == this)
        return covering->GetRect().Contains(screenPos) ? covering : nullptr;

    Window* front = nullptr;
    int frontIndex = -1;
    for (const engine::Ref<Window>& window : openWindows) {
        if (!window || !window->GetRect().Contains(screenPos))
            continue;
        // A docked window lies as far forward as the outermost window it is docked to, so that
        // one's place among its siblings is compared. Docked windows can therefore tie, and the
        // later one in the list wins: indices 2, 5, 5 give the third.
        const int index = window->HighestDockedParent().Owner().SiblingIndex();
        if (index >= frontIndex) {
            front = window.Get();
            frontIndex = index;
        }
    }
    return front;
}

bool WorkspaceBase::IsValidFileName(std::string_view fileName) const {
    return IsValidPortableFileName(fileName) && !IsWindowOpen(fileName, true);
}

// With "f0" and "F1" open, the prefix "f" gives "f2", since letter case is ignored. Without the
// way out for hopeless prefixes the loop would never end for them.
std::string WorkspaceBase::GenerateFileName(std::string_view prefix) const {
    for (int number = 0;; ++number) {
        std::string name = std::string(prefix) + std::to_string(number);
        // No number mends a prefix such as ".news", so there it is enough that the name is free.
        const bool hopeless = !IsValidPortableFileName(std::string(prefix) + "00");
        if (hopeless ? !IsWindowOpen(name, true) : IsValidFileName(name))
            return name;
    }
}

WorkspaceCursor WorkspaceBase::GetCursorForHoveredWindow(Window& window) const {
    const ResizeEdges edges = window.ResizeEdgesAt(GameInput::PointerPosition());
    // Both directions are tested first, or a corner would show the horizontal cursor alone.
    if (window.IsPointerOnResizeHandle() || (edges.horizontalResize && edges.verticalResize))
        return WorkspaceCursor::BidirectionalResize;
    if (edges.horizontalResize)
        return WorkspaceCursor::HorizontalResize;
    return edges.verticalResize ? WorkspaceCursor::VerticalResize : WorkspaceCursor::Default;
}

void WorkspaceBase::Update() {
    // The window being resized keeps its cursor even when the pointer runs ahead of its edge.
    Window* window = ResizingWindow ? ResizingWindow.Get() : GetOpenWindow(GameInput::PointerPosition());
    ShowCursor(window ? GetCursorForHoveredWindow(*window) : WorkspaceCursor::Default);
}

// A change of windows counts as a change of layout too, so whoever compares only the layout count
// misses neither.
void WorkspaceBase::NoteWindowsChanged() {
    ++changes.windows;
    NoteLayoutChanged();
}

void WorkspaceBase::OnCreated() {
    container.watcher = this;
}

void WorkspaceBase::OnDestroy() {
    // Another watcher may have taken the place since, and it must stay.
    if (container.watcher == this)
        container.watcher = nullptr;
}

// The cursor belongs to the device, so a resize cursor would otherwise outlast the screen that
// showed it.
void WorkspaceBase::OnDisable() {
    ShowCursor(WorkspaceCursor::Default);
}

void WorkspaceBase::ShowCursor(WorkspaceCursor cursor) {
    if (std::exchange(shownCursor, cursor) != cursor)
        engine::Device::Inst()->display.cursor = {std::string(CursorPicture(cursor)),
                                                  engine::Vec2i(CURSOR_SIZE / 2)};
}

} // namespace qeld
