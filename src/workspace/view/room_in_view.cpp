// The room that the screen leaves the windows: the safe area less the margins that grow as the view zooms far
// out, the fixed controls and the running program's bar over it, the keyboard and the buttons' row below, and
// the counters' strip above, which a crowded screen's headers may reach up under beside its items.
#include "engine/canvas/layout/layout.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace placement {

float MarginIn(const Workspace& workspace, float margin) {
    constexpr float NARROWEST_AT_ZOOM = 0.5f;
    return margin * std::max(1.0f, NARROWEST_AT_ZOOM / workspace.ZoomFactor());
}

// In the container's units, for the view as it stands. A jump or a zoom of the view moves the
// screen against the container, so a result kept across one is stale.
Rect ScreenIn(const Workspace& workspace) {
    const Rect safe = ScreenSafeArea();
    const engine::RectTransform& space = workspace.container;
    return {space.ToLocal(safe.min), space.ToLocal(safe.max)};
}

Rect SafeRoom(const Workspace& workspace) {
    return ScreenIn(workspace).Expanded(-MarginIn(workspace, VIEW_MARGIN));
}

namespace {

// No rectangle in gives none out, so callers can pass on a bar that isn't there without testing
// for it first.
std::optional<Rect> ScreenRectIn(const Workspace& workspace, const std::optional<Rect>& screenRect) {
    if (!screenRect)
        return std::nullopt;
    const engine::RectTransform& space = workspace.container;
    return Rect{space.ToLocal(screenRect->min), space.ToLocal(screenRect->max)};
}

} // namespace

std::optional<Rect> ResourceItemsIn(const Workspace& workspace) {
    return ScreenRectIn(workspace, workspace.hudCover.ResourceItems());
}

namespace {

// The running program's bar, which a run brings up over the windows below it, covers their last lines.
std::optional<Rect> ExecutionBarIn(const Workspace& workspace) {
    return ScreenRectIn(workspace, workspace.hudCover.ExecutionBarPlace());
}

} // namespace

std::vector<Rect> FixedControls(const Workspace& workspace) {
    return FixedControls(workspace, MarginIn(workspace, VIEW_MARGIN));
}

std::optional<Rect> RunningBarIn(const Workspace& workspace) {
    return ScreenRectIn(workspace, workspace.hudCover.ExecutionBarStanding());
}

// RoomInView trims around FixedControls alone, so the running bar narrows only the room of those
// who ask here.
std::vector<Rect> ControlsOverTheWindows(const Workspace& workspace, float margin) {
    std::vector<Rect> controls = FixedControls(workspace, margin);
    if (const std::optional<Rect> bar = RunningBarIn(workspace))
        controls.push_back(bar->Expanded(margin));
    return controls;
}

// Y grows upwards, so each cover can only raise the result, starting from the safe area's bottom.
// Of `columns` only the x range counts. With a margin of 10, a keyboard reaching 300 and a row
// reaching 120 give max(310, 130) = 310. Unless `reaches` is InSight, the margin is zero and the
// running program's bar is left out.
float LowestInSight(const Workspace& workspace, const Rect& columns, Reaches reaches) {
    const bool inSight = reaches == Reaches::InSight;
    const float margin = inSight ? MarginIn(workspace, VIEW_MARGIN) : 0;
    float lowest = ScreenIn(workspace).min.y + margin;
    // The keyboard counts for all columns, unlike the bars below; the x of 0 is a filler, since
    // only y is read.
    if (const int keyboard = Window::CurrentKeyboardPx(); keyboard > 0)
        lowest =
            std::max(lowest, workspace.container.ToLocal(Vec2(0, static_cast<float>(keyboard))).y + margin);
    // Upright, the buttons stand in a row at the bottom.
    const PortraitBottomBar* bar = workspace.hudCover.BottomBar();
    if (const engine::RectTransform* shown =
            bar && !bar->IsLandscape() ? engine::RectOf(bar->Owner()) : nullptr) {
        const Rect row = shown->RectIn(workspace.container).Expanded(margin);
        // Strict comparisons: a row that merely touches the columns' side doesn't raise the floor.
        // The row already includes its margin here, so a window standing closer beside it than
        // that does count.
        if (row.min.x < columns.max.x && row.max.x > columns.min.x)
            lowest = std::max(lowest, row.max.y);
    }
    if (const std::optional<Rect> bar = inSight ? ExecutionBarIn(workspace) : std::nullopt) {
        const Rect kept = bar->Expanded(margin);
        if (kept.min.x < columns.max.x && kept.max.x > columns.min.x)
            lowest = std::max(lowest, kept.max.y);
    }
    return lowest;
}

// While this object lives, header room runs up to the screen's top and FixedControls passes over
// the strip. It keeps the flag's former value, so guards nest: an inner one puts back true, and
// the outer one what stood before both. The workspace must outlive it.
RoomUnderTheStrip::RoomUnderTheStrip(Workspace& workspace)
    : workspace(workspace), reachedBefore(std::exchange(workspace.roomUnderTheStrip, true)) {}

RoomUnderTheStrip::~RoomUnderTheStrip() {
    workspace.roomUnderTheStrip = reachedBefore;
}

// The top comes down to the strip's lower edge: with the screen's top at 1000 and the strip's
// bottom at 940, the room ends at 940. With no strip shown, or under a RoomUnderTheStrip, it stays
// at 1000.
Rect HeaderRoomToTheEdges(const Workspace& workspace) {
    Rect room = ScreenIn(workspace);
    if (const ResourceBar* strip = workspace.hudCover.ShownResourceStrip();
        strip && !workspace.roomUnderTheStrip)
        room.max.y = std::min(room.max.y, strip->GetRect().RectIn(workspace.container).min.y);
    return room;
}

} // namespace placement

using namespace placement;

Rect HeaderRoom(const Workspace& workspace) {
    // Within the edges, which the sums of a placement would otherwise cross by a hair.
    constexpr float INSIDE = 1;
    return HeaderRoomToTheEdges(workspace).Expanded(-INSIDE);
}

std::vector<Rect> FixedControls(const Workspace& workspace, float margin) {
    std::vector<Rect> controls;
    for (const engine::Object* control : workspace.editFullscreenHideTargets) {
        // Under a RoomUnderTheStrip, a control with the counters in it is skipped whole, as its
        // full width would close the gaps beside the items.
        if (control && control->IsActiveInHierarchy() && engine::RectOf(*control) &&
            !(workspace.roomUnderTheStrip && control->GetInChildren<ResourceBar>()))
            controls.push_back(engine::RectOf(*control)->RectIn(workspace.container).Expanded(margin));
    }
    // Added whatever the flag says, so headers that reach up under the strip still keep clear of
    // its items.
    if (const std::optional<Rect> items = ResourceItemsIn(workspace))
        controls.push_back(items->Expanded(margin));
    return controls;
}

// Each control trims what the ones before it left, so the room only has to be followed through one
// rectangle.
Rect RoomInView(const Workspace& workspace) {
    Rect room = SafeRoom(workspace);
    for (const Rect& control : FixedControls(workspace))
        room = TrimAround(room, control);
    return room;
}

// The height from the window's top down to the lowest free line, in the window's own units. With
// the top at 800, the floor at 200 and a window of own height 600 that measures 300 in the
// container, it is 600 * 600 / 300 = 1200. None when the top edge is out of sight.
std::optional<float> RoomBelowTop(const Workspace& workspace, const Window& window) {
    const Rect rect = window.GetRect().RectIn(workspace.container);
    const Rect screen = ScreenIn(workspace);
    const float lowest = LowestInSight(workspace, rect);
    const bool topInSight = rect.max.y > lowest && rect.max.y <= screen.max.y && rect.min.x < screen.max.x &&
                            rect.max.x > screen.min.x;
    // A window of no height has no scale to convert by, and would divide by zero below.
    if (!topInSight || rect.Height() <= 0)
        return std::nullopt;
    return (rect.max.y - lowest) * window.GetRect().Size().y / rect.Height();
}

// The counterpart across, from the window's left edge to the safe room's right side. The left edge
// may stand within the screen's margin, but the room ends short of the right one. Fixed controls
// aren't taken off.
std::optional<float> RoomRightOfLeft(const Workspace& workspace, const Window& window) {
    const Rect rect = window.GetRect().RectIn(workspace.container);
    const Rect safe = SafeRoom(workspace);
    const Rect screen = ScreenIn(workspace);
    const bool leftInSight = rect.min.x >= screen.min.x && rect.min.x < safe.max.x &&
                             rect.max.y > screen.min.y && rect.max.y <= screen.max.y;
    if (!leftInSight || rect.Width() <= 0)
        return std::nullopt;
    return (safe.max.x - rect.min.x) * window.GetRect().Size().x / rect.Width();
}

} // namespace qeld
