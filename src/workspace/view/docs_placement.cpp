/*
 * Cuts the room in view into bands around the code being edited, picks one, and fits the window
 * into it by size and position. An opened page goes through all of these steps, and then either
 * finds a clear place inside the band or is placed as a new window. The geometry works on plain
 * rectangles with y upward; only `FitWindowInto` writes the size and position to the window and
 * reports the change to the workspace.
 */
#include "workspace/view/docs_placement.h"

#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <array>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float DOCS_PLACEMENT_MARGIN = 24;

float Area(const Rect& rect) {
    // An empty rectangle counts as 0 whatever the signs of its sides, so it never beats a band
    // that has room.
    return rect.IsEmpty() ? 0 : rect.Width() * rect.Height();
}

Rect Above(const Rect& view, const Rect& obstacle) {
    // The inner bound keeps the band from reaching out of the view where the obstacle lies past
    // its edge; an obstacle that covers this side leaves nothing.
    return {{view.min.x, std::max(obstacle.max.y, view.min.y)}, view.max};
}

Rect Below(const Rect& view, const Rect& obstacle) {
    return {view.min, {view.max.x, std::min(obstacle.min.y, view.max.y)}};
}

Rect LeftOf(const Rect& view, const Rect& obstacle) {
    return {view.min, {std::min(obstacle.min.x, view.max.x), view.max.y}};
}

Rect RightOf(const Rect& view, const Rect& obstacle) {
    return {{std::max(obstacle.max.x, view.min.x), view.min.y}, view.max};
}

struct Band {
    Rect rect;
    // The axis that leads away from the code.
    engine::Axis across;
};

std::optional<Rect> LargestBand(std::span<const Band> bands, Vec2 minSize, bool acrossOnly) {
    std::optional<Rect> largest;
    for (const auto& [rect, across] : bands) {
        const bool holdsAll = rect.Width() >= minSize.x && rect.Height() >= minSize.y;
        const bool deepEnough = !rect.IsEmpty() && rect.Size()[across] >= minSize[across];
        // Only a strictly larger band replaces the one held, so of equal bands the first in the
        // list wins.
        if ((holdsAll || (acrossOnly && deepEnough)) && (!largest || Area(rect) > Area(*largest)))
            largest = rect;
    }
    return largest;
}

const Window* FindEditedCode(const Workspace& workspace) {
    for (const Window* window : workspace.OpenWindows()) {
        const auto* code = window->Content<ICodeWindowContent>();
        if (code && window->IsActiveAndEnabled() && code->IsFloatingEdit())
            return window;
    }
    return nullptr;
}

} // namespace

Rect TrimAround(const Rect& view, const Rect& obstacle) {
    if (!view.Overlaps(obstacle))
        return view;
    // Of equal sides the first listed wins, so where the obstacle covers the whole view the result
    // is the empty part below it.
    const std::array sides{Below(view, obstacle), Above(view, obstacle), RightOf(view, obstacle),
                           LeftOf(view, obstacle)};
    return *std::ranges::max_element(sides, {}, Area);
}

std::optional<Rect> BandBeside(const Rect& view, const Rect& code, Vec2 minSize) {
    const Band bands[] = {{Above(view, code), engine::Y},
                          {Below(view, code), engine::Y},
                          {LeftOf(view, code), engine::X},
                          {RightOf(view, code), engine::X}};
    // In a view of 1000 by 600 with code from (300, 200) to (700, 600), the band below is 1000 by
    // 200 and those at the sides 300 by 600. For a page of at least 250 by 300 the one below is
    // too low, and the left one wins its tie with the right. For 250 by 700 none holds it all, and
    // the second pass takes the left one for its width.
    const std::optional<Rect> roomy = LargestBand(bands, minSize, false);
    return roomy ? roomy : LargestBand(bands, minSize, true);
}

Rect FitInto(const Rect& view, const Rect& rect, Vec2 minSize) {
    const Vec2 size = glm::max(minSize, glm::min(rect.Size(), view.Size()));
    // The inner `max` here and `min` below keep the bounds of `clamp` in order where `size`
    // exceeds the view; the window then runs over at the right and the bottom. Otherwise, in a
    // view of 400 by 300 from the origin, a rectangle of 300 by 200 with its top left at (350,
    // 150) moves to (100, 200).
    const float left = std::clamp(rect.min.x, view.min.x, std::max(view.min.x, view.max.x - size.x));
    const float top = std::clamp(rect.max.y, std::min(view.max.y, view.min.y + size.y), view.max.y);
    return Rect::FromSize({left, top - size.y}, size);
}

void PlaceOpenedDocsInView(Workspace& workspace, Window& window) {
    Rect view = RoomInView(workspace);
    if (const Window* code = FindEditedCode(workspace))
        view = BandBeside(view, WindowContainerRect(*code).Expanded(DOCS_PLACEMENT_MARGIN), window.minSize)
                   .value_or(view);
    FitWindowInto(view, window);
    // The band is the page's; where in it the page stands is free. Where it leaves no other window's title
    // bar or the drone in sight, the page takes its place as any new window does, minimised if need be.
    if (!MoveClearWithin(workspace, window, view))
        PlaceNewWindow(workspace, window);
}

void FitWindowInView(Workspace& workspace, Window& window) {
    FitWindowInto(RoomInView(workspace), window);
}

void FitWindowInto(const Rect& view, Window& window) {
    const Rect current = WindowContainerRect(window);
    // A header only moves: the size that it unfolds to stays the player's.
    const Rect placed = FitInto(view, current, window.IsMinimized() ? current.Size() : window.minSize);
    // A window that only moves keeps `playerSetSize` untouched.
    if (!engine::Approximately(placed.Width(), current.Width()) ||
        !engine::Approximately(placed.Height(), current.Height())) {
        window.playerSetSize = placed.Size();
        window.UpdateSize();
    }
    window.GetRect().SetAnchoredPosition({placed.min.x, placed.max.y});
    window.workspace->OnWindowRectChanged(window);
}

} // namespace qeld
