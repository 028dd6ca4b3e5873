#include "workspace/view/window_placement.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace placement {

bool IsPlaced(const Window& window) {
    return window.IsActiveAndEnabled() && !window.IsFullscreen();
}

bool Stays(std::span<Window* const> staying, const Window& window) {
    return std::ranges::find(staying, &window) != staying.end();
}

Rect ChainRect(const Window& top) {
    Rect chain = WindowContainerRect(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        chain = chain.Union(WindowContainerRect(*link));
    return chain;
}

bool OnlyHeaders(const Window& top) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!link->IsMinimized())
            return false;
    }
    return true;
}

Rect TitleBarOf(const Window& window) {
    const Rect rect = window.GetRect().RectIn(window.workspace->container);
    return {{rect.min.x, rect.max.y - window.HeaderHeight()}, rect.max};
}

Place LeastCoveringPlace(const Rect& room, const Rect& wanted, std::span<const Rect> obstacles) {
    const auto rank = [&](const Place& place) {
        return std::pair(place.covered, glm::distance(place.rect.min, wanted.min));
    };
    Place best{MovedInto(room, wanted), obstacles.size() + 1};
    for (const Rect& candidate : PlacesBeside(obstacles, wanted, GAP)) {
        const Rect rect = MovedInto(room, candidate);
        const Place place{rect,
                          static_cast<size_t>(std::ranges::count_if(
                              obstacles, [&](const Rect& obstacle) { return rect.Overlaps(obstacle); }))};
        if (rank(place) < rank(best))
            best = place;
    }
    return best;
}

float MarginIn(const Workspace& workspace, float margin) {
    constexpr float NARROWEST_AT_ZOOM = 0.5f;
    return margin * std::max(1.0f, NARROWEST_AT_ZOOM / workspace.ZoomFactor());
}

Rect ScreenIn(const Workspace& workspace) {
    const Rect safe = ScreenSafeArea();
    const engine::RectTransform& space = workspace.container;
    return {space.ToLocal(safe.min), space.ToLocal(safe.max)};
}

Rect SafeRoom(const Workspace& workspace) {
    return ScreenIn(workspace).Expanded(-MarginIn(workspace, VIEW_MARGIN));
}

const Window& ChainTop(const Window& window) {
    const Window* top = &window;
    while (top->DockedParent())
        top = top->DockedParent();
    return *top;
}

const Window* FramedChain(const Workspace& workspace) {
    const Window* main = workspace.GetOpenWindow("main");
    return main && IsPlaced(*main) ? &ChainTop(*main) : nullptr;
}

const Window* OpenMain(const Workspace& workspace) {
    const Window* main = workspace.GetOpenWindow("main");
    return main && !main->IsMinimized() ? main : nullptr;
}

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

namespace {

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

bool TitleBarsClearOfTheItems(const Workspace& workspace, const Window& top) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    for (const Window* link = &top; items && link; link = link->DockedChild()) {
        if (TitleBarOf(*link).Overlaps(*items))
            return false;
    }
    return true;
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

std::vector<Rect> ControlsOverTheWindows(const Workspace& workspace, float margin) {
    std::vector<Rect> controls = FixedControls(workspace, margin);
    if (const std::optional<Rect> bar = RunningBarIn(workspace))
        controls.push_back(bar->Expanded(margin));
    return controls;
}

Sights SightsAround(const Workspace& workspace, const Window& top, bool droneKept, bool titleBarsKept) {
    constexpr float SPARED_DRONE_WEIGHT = 20;
    const Others others = OthersThan(workspace, top);
    Sights sights;
    if (titleBarsKept)
        sights.kept = others.titleBars;
    for (const Rect& window : others.windows)
        sights.spared.push_back({window});
    sights.spared.push_back({FarmFootprint(workspace)});
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        if (droneKept)
            sights.kept.push_back(*drone);
        else
            sights.spared.push_back({*drone, SPARED_DRONE_WEIGHT});
    }
    return sights;
}

namespace {

// A lone window whose height follows its code, which the player has not sized.
bool GrowsInPlace(const Window& top) {
    return !top.DockedChild() && !top.IsMinimized() && top.FollowsContentHeight() &&
           top.Content<ICodeWindowContent>();
}

// The window at its least height, with its top where it is.
Rect LeastOf(const Window& top) {
    const Rect rect = WindowContainerRect(top);
    return {{rect.min.x, rect.max.y - top.minSize.y}, rect.max};
}

// A window whose height follows its code, with no room for all of it, takes the place that its least height
// finds, where the line being typed shows as well as anywhere, and grows from there into the room below, as
// far as what it leaves in sight. So a placement never sets a height that the player did not choose, and the
// next one, as a turn of the screen makes, starts again from the least.
bool PlaceGrowing(Window& top, ICodeWindowContent& code, const Rect& room, const Sights& sights) {
    const Rect chain = ChainRect(top);
    const std::optional<Rect> place = ClearPlace(room, LeastOf(top), top.minSize, sights, chain.Height());
    if (!place)
        return false;
    if (!engine::Approximately(place->Width(), chain.Width()))
        top.playerSetSize.x = place->Width();
    top.automaticHeightCap = 0;
    top.GetRect().SetAnchoredPosition({place->min.x, place->max.y});
    code.UpdateSize();
    const Rect grown = WindowContainerRect(top);
    float lowest = grown.min.y;
    for (const Rect& kept : sights.kept) {
        if (kept.Overlaps(grown))
            lowest = std::max(lowest, kept.max.y + GAP);
    }
    if (lowest > grown.min.y) {
        top.automaticHeightCap = std::max(grown.max.y - lowest, top.minSize.y);
        top.UpdateSize();
    }
    top.workspace->OnWindowRectChanged(top);
    return true;
}

// A lone header, which keeps its height, in the container's units.
Vec2 LeastHeaderOf(const Window& header) {
    const Rect rect = WindowContainerRect(header);
    return {header.LeastHeaderWidth() * rect.Width() / header.GetRect().Size().x, rect.Height()};
}

void NarrowHeader(Window& header, float width) {
    header.minimizedSize.x = width * header.GetRect().Size().x / WindowContainerRect(header).Width();
    header.UpdateSize();
}

} // namespace

bool PlaceClear(Window& top, const Rect& room, const Sights& sights, Gives gives) {
    const Rect chain = ChainRect(top);
    const bool lone = !top.DockedChild();
    const bool narrows = lone && top.IsMinimized() && gives != Gives::Size;
    bool headers = !lone && gives == Gives::ChainHeaderWidth;
    float leastWidth = 0;
    for (const Window* link = &top; headers && link; link = link->DockedChild()) {
        headers = link->IsMinimized();
        leastWidth = std::max(leastWidth, LeastHeaderOf(*link).x);
    }
    const Vec2 least = headers             ? Vec2(std::min(leastWidth, chain.Width()), chain.Height())
                       : !lone             ? chain.Size()
                       : top.IsMinimized() ? (narrows ? LeastHeaderOf(top) : chain.Size())
                                           : top.minSize;
    const std::optional<Rect> place = top.workspace->PlacesFound().Find(room, chain, least, sights);
    if (!place)
        return false;
    if (engine::Approximately(place->Width(), chain.Width()) &&
        engine::Approximately(place->Height(), chain.Height())) {
        MoveChainBy(top, place->min - chain.min);
        return true;
    }
    if (narrows) {
        NarrowHeader(top, place->Width());
        MoveChainBy(top, place->min - WindowContainerRect(top).min);
        return true;
    }
    if (headers) {
        for (Window* link = &top; link; link = link->DockedChild()) {
            if (WindowContainerRect(*link).Width() > place->Width())
                NarrowHeader(*link, place->Width());
        }
        engine::UpdateLayoutsNow();
        MoveChainBy(top, place->min - ChainRect(top).min);
        return true;
    }
    if (GrowsInPlace(top) && !engine::Approximately(chain.Height(), top.minSize.y))
        return PlaceGrowing(top, *top.Content<ICodeWindowContent>(), room, sights);
    FitWindowInto(*place, top);
    return true;
}

bool WiderThanTheRoom(const Window& top, const Rect& room) {
    return (top.DockedChild() ? ChainRect(top).Width() : top.minSize.x) > room.Width();
}

std::optional<float> RunButtonsReach(const Workspace& workspace, const Window& window) {
    const auto* runnable = window.Content<IRunnableWindowContent>();
    if (!runnable)
        return std::nullopt;
    std::optional<float> reach;
    for (const engine::RectTransform* button : runnable->RunButtons()) {
        if (button && button->Owner().IsActiveInHierarchy())
            reach = std::max(reach.value_or(0.0f),
                             button->RectIn(workspace.container).max.x - TitleBarOf(window).min.x);
    }
    return reach;
}

bool NarrowestWiderThan(const Window& top, const Rect& room) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (link->IsMinimized() && LeastHeaderOf(*link).x > room.Width())
            return true;
    }
    return false;
}

bool PlaceClearInItsColumn(Window& top, const Rect& room, const Sights& sights) {
    const Rect chain = ChainRect(top);
    return PlaceClear(top, Rect{{chain.min.x, room.min.y}, {chain.max.x, room.max.y}}, sights);
}

void ShrinkInto(Window& window, Vec2 room) {
    const Vec2 size = WindowContainerRect(window).Size();
    const Vec2 scale = window.GetRect().Size() / size;
    bool shrinks = false;
    for (const engine::Axis axis : engine::BOTH_AXES) {
        const float fitted = std::max(room[axis] * scale[axis], window.minSize[axis]);
        if (size[axis] > room[axis] && fitted < window.GetRect().Size()[axis]) {
            window.playerSetSize[axis] = fitted;
            shrinks = true;
        }
    }
    if (shrinks)
        window.UpdateSize();
}

void MinimizeChain(Window& top, float roomWidth, const Window* keptOpen) {
    for (Window* link = &top; link; link = link->DockedChild()) {
        if (link != keptOpen && link->minimizable && !link->IsMinimized()) {
            link->SetMinimized(true);
            link->minimizedSize.x = std::min(link->minimizedSize.x, roomWidth);
            link->UpdateSize();
        }
    }
}

void WidenLinksIntoReach(Window& top, const Rect& room) {
    engine::UpdateLayoutsNow();
    const float widest = TitleBarOf(top).Width();
    for (Window* link = top.DockedChild(); link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (link->IsMinimized() && titleBar.max.x < room.min.x + titleBar.Height() &&
            titleBar.Width() < widest) {
            link->minimizedSize.x = widest;
            link->UpdateSize();
        }
    }
    engine::UpdateLayoutsNow();
}

void WidenTopIntoReach(const Workspace& workspace, Window& top) {
    if (!top.IsMinimized() || !top.DockedChild())
        return;
    engine::UpdateLayoutsNow();
    const Rect titleBar = TitleBarOf(top);
    if (titleBar.max.x >= HeaderRoom(workspace).min.x + titleBar.Height())
        return;
    float widest = 0;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        widest = std::max(widest, TitleBarOf(*link).Width());
    const float reaching = std::min(widest, SafeRoom(workspace).max.x - titleBar.min.x);
    if (reaching <= titleBar.Width())
        return;
    top.minimizedSize.x = reaching;
    top.UpdateSize();
    engine::UpdateLayoutsNow();
}

float LowestInSight(const Workspace& workspace, const Rect& columns, Reaches reaches) {
    const bool inSight = reaches == Reaches::InSight;
    const float margin = inSight ? MarginIn(workspace, VIEW_MARGIN) : 0;
    float lowest = ScreenIn(workspace).min.y + margin;
    if (const int keyboard = Window::CurrentKeyboardPx(); keyboard > 0)
        lowest =
            std::max(lowest, workspace.container.ToLocal(Vec2(0, static_cast<float>(keyboard))).y + margin);
    // Upright, the buttons stand in a row at the bottom.
    const PortraitBottomBar* bar = workspace.hudCover.BottomBar();
    if (const engine::RectTransform* shown =
            bar && !bar->IsLandscape() ? engine::RectOf(bar->Owner()) : nullptr) {
        const Rect row = shown->RectIn(workspace.container).Expanded(margin);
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

RoomUnderTheStrip::RoomUnderTheStrip(Workspace& workspace)
    : workspace(workspace), reachedBefore(std::exchange(workspace.roomUnderTheStrip, true)) {}

RoomUnderTheStrip::~RoomUnderTheStrip() {
    workspace.roomUnderTheStrip = reachedBefore;
}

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
        if (control && control->IsActiveInHierarchy() && engine::RectOf(*control) &&
            !(workspace.roomUnderTheStrip && control->GetInChildren<ResourceBar>()))
            controls.push_back(engine::RectOf(*control)->RectIn(workspace.container).Expanded(margin));
    }
    if (const std::optional<Rect> items = ResourceItemsIn(workspace))
        controls.push_back(items->Expanded(margin));
    return controls;
}

Rect RoomInView(const Workspace& workspace) {
    Rect room = SafeRoom(workspace);
    for (const Rect& control : FixedControls(workspace))
        room = TrimAround(room, control);
    return room;
}

std::optional<float> RoomBelowTop(const Workspace& workspace, const Window& window) {
    const Rect rect = window.GetRect().RectIn(workspace.container);
    const Rect screen = ScreenIn(workspace);
    const float lowest = LowestInSight(workspace, rect);
    const bool topInSight = rect.max.y > lowest && rect.max.y <= screen.max.y && rect.min.x < screen.max.x &&
                            rect.max.x > screen.min.x;
    if (!topInSight || rect.Height() <= 0)
        return std::nullopt;
    return (rect.max.y - lowest) * window.GetRect().Size().y / rect.Height();
}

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

Rect MovedInto(const Rect& room, const Rect& rect) {
    return FitInto(room, rect, rect.Size());
}

Rect PlaceClearOfOthers(const Rect& room, const Rect& wanted, std::span<const Rect> windows,
                        std::span<const Rect> titleBars) {
    if (const Place free = LeastCoveringPlace(room, wanted, windows); free.covered == 0)
        return free.rect;
    return LeastCoveringPlace(room, wanted, titleBars).rect;
}

void MoveBesideTheDrone(Workspace& workspace, Window& top, const Rect& drone, Vec2 room) {
    const Rect chain = ChainRect(top);
    const Vec2 both = chain.Union(drone).Size();
    if (!chain.Overlaps(drone) && both.x <= room.x && both.y <= room.y)
        return;
    const float gap = MarginIn(workspace, GAP);
    MoveChainBy(top, ScreenIsPortrait()
                         ? Vec2(drone.Center().x - chain.Center().x, drone.min.y - gap - chain.max.y)
                         : Vec2(drone.max.x + gap - chain.min.x, drone.Center().y - chain.Center().y));
}

void MoveChainBy(Window& top, Vec2 offset) {
    if (offset == Vec2(0))
        return;
    top.GetRect().SetAnchoredPosition(top.GetRect().AnchoredPosition() + offset);
    top.workspace->OnWindowRectChanged(top);
}

void DockAgain(Window& window, Window& parent) {
    const bool folded = window.foldedForRoom;
    const bool parentFolded = parent.foldedForRoom;
    const bool unfoldsAnew = window.unfoldsAnew;
    const bool parentUnfoldsAnew = parent.unfoldsAnew;
    window.DockOnto(&parent);
    window.foldedForRoom = folded;
    parent.foldedForRoom = parentFolded;
    window.unfoldsAnew = unfoldsAnew;
    parent.unfoldsAnew = parentUnfoldsAnew;
    window.workspace->OnWindowRectChanged(window);
}

} // namespace qeld
