#include "workspace/view/window_placement.h"

#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float VIEW_MARGIN = 24;
// Between a window that makes way and what it keeps clear of.
constexpr float GAP = 8;

bool IsPlaced(const Window& window) {
    return window.IsActiveAndEnabled() && !window.IsFullscreen();
}

Rect ChainRect(const Window& top) {
    Rect chain = WindowContainerRect(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        chain = chain.Union(WindowContainerRect(*link));
    return chain;
}

Rect TitleBarOf(const Window& window) {
    const Rect rect = WindowContainerRect(window);
    return {{rect.min.x, rect.max.y - window.HeaderHeight()}, rect.max};
}

void MoveBy(Window& window, Vec2 offset) {
    if (offset == Vec2(0))
        return;
    window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() + offset);
    window.workspace->OnWindowRectChanged(window);
}

Vec2 FromFarm(const Workspace& workspace, const Window& window) {
    return window.GetRect().AnchoredPosition() - workspace.farmPosition.AnchoredPosition();
}

// Every place where the rectangle lies beside one obstacle across and beside another, or the same, up or
// down; or where it wanted to be along either axis.
std::vector<Rect> PlacesBeside(std::span<const Rect> obstacles, const Rect& rect) {
    std::vector<Vec2> lowerLeft{rect.min};
    for (const Rect& obstacle : obstacles) {
        lowerLeft.push_back(obstacle.max + GAP);
        lowerLeft.push_back(obstacle.min - GAP - rect.Size());
    }
    std::vector<Rect> places;
    for (const Vec2& across : lowerLeft) {
        for (const Vec2& along : lowerLeft)
            places.push_back(Rect::FromSize({across.x, along.y}, rect.Size()));
    }
    return places;
}

struct Place {
    Rect rect;
    size_t covered;
};

// The place in the room that covers the fewest obstacles, and of those the nearest.
Place LeastCoveringPlace(const Rect& room, const Rect& wanted, std::span<const Rect> obstacles) {
    const auto rank = [&](const Place& place) {
        return std::pair(place.covered, glm::distance(place.rect.min, wanted.min));
    };
    Place best{MovedInto(room, wanted), obstacles.size() + 1};
    for (const Rect& candidate : PlacesBeside(obstacles, wanted)) {
        const Rect rect = MovedInto(room, candidate);
        const Place place{rect,
                          static_cast<size_t>(std::ranges::count_if(
                              obstacles, [&](const Rect& obstacle) { return rect.Overlaps(obstacle); }))};
        if (rank(place) < rank(best))
            best = place;
    }
    return best;
}

Rect SafeRoom(const Workspace& workspace) {
    const Rect safe = ScreenSafeArea();
    const engine::RectTransform& space = workspace.container;
    return Rect{space.ToLocal(safe.min), space.ToLocal(safe.max)}.Expanded(-VIEW_MARGIN);
}

const Window& ChainTop(const Window& window) {
    const Window* top = &window;
    while (top->DockedParent())
        top = top->DockedParent();
    return *top;
}

struct Others {
    std::vector<Rect> windows;
    std::vector<Rect> titleBars;
};

// The windows outside the chain of `top`.
Others OthersThan(const Workspace& workspace, const Window& top) {
    Others others;
    for (const Window* other : workspace.OpenWindows()) {
        if (IsPlaced(*other) && &ChainTop(*other) != &top) {
            others.windows.push_back(WindowContainerRect(*other));
            others.titleBars.push_back(TitleBarOf(*other));
        }
    }
    return others;
}

// With the margin that windows keep from them.
std::vector<Rect> FixedControls(const Workspace& workspace) {
    std::vector<Rect> controls;
    for (const engine::Object* control : workspace.editFullscreenHideTargets) {
        if (control && control->IsActiveInHierarchy() && engine::RectOf(*control))
            controls.push_back(engine::RectOf(*control)->RectIn(workspace.container).Expanded(VIEW_MARGIN));
    }
    return controls;
}

} // namespace

Rect RoomInView(const Workspace& workspace) {
    Rect room = SafeRoom(workspace);
    for (const Rect& control : FixedControls(workspace))
        room = TrimAround(room, control);
    return room;
}

Rect MovedInto(const Rect& room, const Rect& rect) {
    return FitInto(room, rect, rect.Size());
}

Rect PlaceClearOfOthers(const Rect& room, const Rect& wanted, std::span<const Rect> windows,
                        std::span<const Rect> titleBars) {
    if (const Place free = LeastCoveringPlace(room, wanted, windows); free.covered == 0)
        return free.rect;
    return LeastCoveringPlace(room, wanted, titleBars).rect;
}

std::vector<WindowMove> KeepWindowsInView(Workspace& workspace, WindowsOutOfView which) {
    const Rect safe = SafeRoom(workspace);
    const std::vector<Rect> controls = FixedControls(workspace);
    const Rect wholeRoom = RoomInView(workspace);
    std::vector<WindowMove> moves;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent())
            continue;
        // What the player left on the screen stays, so that turning back can return it.
        const Rect chain = ChainRect(*window);
        if (MovedInto(safe, chain) == chain || (which == WindowsOutOfView::OnlyCut && !chain.Overlaps(safe)))
            continue;
        // Only the controls that it lies under push it further, so that it may stand beside a corner's
        // buttons.
        Rect room = safe;
        for (const Rect& control : controls) {
            if (control.Overlaps(chain))
                room = TrimAround(room, control);
        }
        const Rect inRoom = MovedInto(room, chain);
        // Pushed in from two sides, windows would pile up on one another.
        const Others others = OthersThan(workspace, *window);
        const Vec2 offset =
            PlaceClearOfOthers(wholeRoom, inRoom, others.windows, others.titleBars).min - chain.min;
        const Vec2 from = FromFarm(workspace, *window);
        MoveBy(*window, offset);
        moves.push_back({window, from, from + offset});
    }
    return moves;
}

void FitWindowsToView(Workspace& workspace) {
    const Rect safe = SafeRoom(workspace);
    const Vec2 room = safe.Size();
    float widest = 0;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || !ChainRect(ChainTop(*window)).Overlaps(safe))
            continue;
        const Vec2 size = WindowContainerRect(*window).Size();
        const Vec2 fitted = glm::max(window->minSize, room);
        widest = std::max(widest, std::min(size.x, fitted.x));
        bool shrinks = false;
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (size[axis] > fitted[axis]) {
                window->playerSetSize[axis] = fitted[axis];
                shrinks = true;
            }
        }
        if (!shrinks)
            continue;
        // Its header is as wide as the window was when it was minimised.
        if (window->IsMinimized())
            window->minimizedSize.x = std::min(window->minimizedSize.x, fitted.x);
        window->UpdateSize();
        workspace.OnWindowRectChanged(*window);
    }
    // The safe area, margins and all, grows in the container's units as the view zooms out.
    if (widest > room.x) {
        const float safeWidth = room.x + 2 * VIEW_MARGIN;
        workspace.view.SetZoom(workspace.ZoomFactor() * safeWidth / (widest + 2 * VIEW_MARGIN));
    }
}

void PutBack(Workspace& workspace, std::span<const WindowMove> moves) {
    constexpr float SAME_PLACE = 0.01f;
    for (const auto& [window, from, to] : moves) {
        if (window && IsPlaced(*window) && !window->DockedParent() &&
            glm::distance(FromFarm(workspace, *window), to) < SAME_PLACE)
            MoveBy(*window, from - to);
    }
}

void PlaceNewWindow(Workspace& workspace, Window& window) {
    const Others others = OthersThan(workspace, window);
    const Rect wanted = WindowContainerRect(window);
    MoveBy(window, PlaceClearOfOthers(RoomInView(workspace), wanted, others.windows, others.titleBars).min -
                       wanted.min);
}

} // namespace qeld
