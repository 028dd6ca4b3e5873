#include "workspace/view/window_placement.h"

#include "core/design_constants.h"
#include "engine/canvas/layout/layout.h"
#include "render/camera/camera_controller.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/clear_place.h"
#include "workspace/view/docs_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float VIEW_MARGIN = 24;
// Between a window that makes way and what it keeps clear of.
constexpr float GAP = 8;
// How far the drone's picture moves as it bobs at work.
constexpr float BOBBING = 2 * GAP;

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

// Docked windows too, which hang in their chain.
Rect TitleBarOf(const Window& window) {
    const Rect rect = window.GetRect().RectIn(window.workspace->container);
    return {{rect.min.x, rect.max.y - window.HeaderHeight()}, rect.max};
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

// A margin in the container's units, which grows as the view zooms far out, so that a window kept from an
// edge is seen to be kept from it also beside a large farm framed whole.
float MarginIn(const Workspace& workspace, float margin) {
    constexpr float NARROWEST_AT_ZOOM = 0.5f;
    return margin * std::max(1.0f, NARROWEST_AT_ZOOM / workspace.ZoomFactor());
}

// The safe area.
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

// The chain of "main", around which the start frames the farm: the window that the player types into.
const Window* FramedChain(const Workspace& workspace) {
    const Window* main = workspace.GetOpenWindow("main");
    return main && IsPlaced(*main) ? &ChainTop(*main) : nullptr;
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

std::optional<Rect> ScreenRectIn(const Workspace& workspace, const std::optional<Rect>& screenRect) {
    if (!screenRect)
        return std::nullopt;
    const engine::RectTransform& space = workspace.container;
    return Rect{space.ToLocal(screenRect->min), space.ToLocal(screenRect->max)};
}

std::optional<Rect> ResourceItemsIn(const Workspace& workspace) {
    return ScreenRectIn(workspace, workspace.hudCover.ResourceItems());
}

// The running program's bar, which a run brings up over the windows below it, covers their last lines.
std::optional<Rect> ExecutionBarIn(const Workspace& workspace) {
    return ScreenRectIn(workspace, workspace.hudCover.ExecutionBarPlace());
}

std::vector<Rect> FixedControls(const Workspace& workspace) {
    return FixedControls(workspace, MarginIn(workspace, VIEW_MARGIN));
}

} // namespace

Rect HeaderRoom(const Workspace& workspace) {
    // Within the edges, which the sums of a placement would otherwise cross by a hair.
    constexpr float INSIDE = 1;
    Rect room = ScreenIn(workspace);
    if (const ResourceBar* strip = workspace.hudCover.ShownResourceStrip())
        room.max.y = std::min(room.max.y, strip->GetRect().RectIn(workspace.container).min.y);
    return room.Expanded(-INSIDE);
}

namespace {

// Where the farm's camera drew a point of the farm in the last frame, in the units of the container. Away
// from the middle of the screen the perspective moves it from where the view's focus puts it.
Vec2 DrawnAt(const Workspace& workspace, Vec3 farmPoint) {
    const WorkspaceView& view = workspace.view;
    const Vec3 world = engine::TransformPoint(view.SceneToWorldAtZoom(view.ZoomFactor()), farmPoint);
    return workspace.container.ToLocal(Vec2(view.camera.GetCamera().CurrentView().WorldToScreen(world)));
}

// The main drone's body with its propellers where the camera drew it, without the room that the sight above
// leaves for its flight and for the view's next framing: what a header must not hide where the screen has no
// room for more.
std::optional<Rect> DroneDrawn(const Workspace& workspace, float margin) {
    const RenderPackage* snapshot = workspace.sim.GetRenderPackage();
    if (!snapshot || snapshot->droneMeshes.empty())
        return std::nullopt;
    // In the drone's own units: its body from below its eyes to the top of its propellers, and their hubs.
    constexpr float SIDE = 0.6f;
    constexpr float BELOW = -0.4f;
    constexpr float ABOVE = 0.85f;
    const auto& design = DesignConstants::Inst()->farmRenderer;
    std::vector<Vec3> points{design.propellerOffset1, design.propellerOffset2, design.propellerOffset3,
                             design.propellerOffset4};
    for (const float x : {-SIDE, SIDE}) {
        for (const float z : {BELOW, ABOVE})
            points.emplace_back(x, 0, z);
    }
    std::optional<Rect> drawn;
    for (const Vec3& point : points) {
        const Vec2 at =
            DrawnAt(workspace, Vec3(snapshot->droneMeshes.front().transform * engine::Vec4(point, 1)));
        drawn = drawn ? drawn->Union({at, at}) : Rect{at, at};
    }
    return drawn->Expanded(MarginIn(workspace, margin));
}

// The main drone with its propellers, which fly above its cell: both where the view's focus puts it now and
// where the camera drew it, which has the perspective but not a move of the view since.
std::optional<Rect> DroneSight(const Workspace& workspace) {
    if (!workspace.sim.GetRenderPackage())
        return std::nullopt;
    const WorkspaceView& view = workspace.view;
    const Vec3 cellPoint = view.DroneFocusLocal();
    const Rect around = view.DroneAroundInContainer(-view.ContentPositionFocusingLocal(cellPoint))
                            .Union(view.DroneAroundInContainer(DrawnAt(workspace, cellPoint)));
    // The perspective may draw its nearer propellers just beyond the room kept around its cell.
    const std::optional<Rect> drawn = DroneDrawn(workspace, BOBBING);
    return drawn ? around.Union(*drawn) : around;
}

// The sights with the drone's kept only as its picture where it bobs, and then as the picture itself: where
// the screen has no room for the flight and the next framing around it.
std::array<Sights, 2> CloserToTheDrone(const Workspace& workspace, const Sights& sights) {
    const std::optional<Rect> sight = DroneSight(workspace);
    const auto narrowed = [&](float margin) {
        Sights closer = sights;
        if (const std::optional<Rect> drawn = DroneDrawn(workspace, margin); sight && drawn)
            std::ranges::replace(closer.kept, *sight, *drawn);
        return closer;
    };
    return {narrowed(BOBBING), narrowed(0)};
}

// What a window outside the chain of `top` must leave in sight, and would rather. Where the drone is only
// spared, it counts for far more than what else the window covers; where the others' title bars are not kept,
// they make way for this window afterwards.
Sights SightsAround(const Workspace& workspace, const Window& top, bool droneKept = true,
                    bool titleBarsKept = true) {
    constexpr float SPARED_DRONE_WEIGHT = 20;
    const Others others = OthersThan(workspace, top);
    Sights sights;
    if (titleBarsKept)
        sights.kept = others.titleBars;
    for (const Rect& window : others.windows)
        sights.spared.push_back({window});
    sights.spared.push_back({workspace.view.FarmFootprintInContainer(workspace.sim.GetWorldSize())});
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        if (droneKept)
            sights.kept.push_back(*drone);
        else
            sights.spared.push_back({*drone, SPARED_DRONE_WEIGHT});
    }
    return sights;
}

// What a window covers only when it covers more than an edge of it: the farm's picture, and so the drone's
// place among the windows, shifts a little with each framing. Of the drone,
// the edge is the band of its propellers too.
Sights Cores(const Workspace& workspace, const Sights& sights) {
    constexpr float EDGE_SHARE = 0.25f;
    // In cells of the farm, from the sides, the bottom and the top of the drone's sight.
    constexpr float DRONE_EDGE_SIDE = 0.55f;
    constexpr float DRONE_EDGE_BELOW = 0.375f;
    constexpr float DRONE_EDGE_ABOVE = 0.775f;
    const std::optional<Rect> drone = DroneSight(workspace);
    const float cell = workspace.view.FarmCellInContainer();
    Sights cores;
    for (const Rect& kept : sights.kept) {
        if (drone && kept == *drone) {
            cores.kept.push_back({kept.min + cell * Vec2(DRONE_EDGE_SIDE, DRONE_EDGE_BELOW),
                                  kept.max - cell * Vec2(DRONE_EDGE_SIDE, DRONE_EDGE_ABOVE)});
            continue;
        }
        const Vec2 edge = kept.Size() * EDGE_SHARE;
        cores.kept.push_back({kept.min + edge, kept.max - edge});
    }
    return cores;
}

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

// How a window may change its size to find room.
enum class Gives {
    // A lone open window shrinks, as far as its minimum; a header and a chain move as they are.
    Size,
    // A lone header narrows too, as far as its buttons and the start of its name.
    HeaderWidth,
};

bool PlaceClear(Window& top, const Rect& room, const Sights& sights, Gives gives = Gives::Size) {
    const Rect chain = ChainRect(top);
    const bool lone = !top.DockedChild();
    const bool narrows = lone && top.IsMinimized() && gives == Gives::HeaderWidth;
    const Vec2 least = !lone               ? chain.Size()
                       : top.IsMinimized() ? (narrows ? LeastHeaderOf(top) : chain.Size())
                                           : top.minSize;
    const std::optional<Rect> place = ClearPlace(room, chain, least, sights);
    if (!place)
        return false;
    if (place->Size() == chain.Size()) {
        MoveChainBy(top, place->min - chain.min);
        return true;
    }
    if (narrows) {
        NarrowHeader(top, place->Width());
        MoveChainBy(top, place->min - WindowContainerRect(top).min);
        return true;
    }
    if (GrowsInPlace(top) && !engine::Approximately(chain.Height(), top.minSize.y))
        return PlaceGrowing(top, *top.Content<ICodeWindowContent>(), room, sights);
    FitWindowInto(*place, top);
    return true;
}

// As the resize grip would, never below its least size.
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

// Its headers are no wider than the room, as code with long lines would make them.
void MinimizeChain(Window& top, float roomWidth) {
    for (Window* link = &top; link; link = link->DockedChild()) {
        if (link->minimizable && !link->IsMinimized()) {
            link->SetMinimized(true);
            link->minimizedSize.x = std::min(link->minimizedSize.x, roomWidth);
            link->UpdateSize();
        }
    }
}

// Where no place in the room leaves the sights free, the chain is minimised; where even its headers find
// none, they cover as few of what must stay in sight as they can, anywhere in view, or lie just beyond the
// screen's nearer side.
void PlaceClearOrMinimized(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                           Crowded crowded = Crowded::CoverLeast) {
    if (PlaceClear(top, room, sights))
        return;
    // A new window that the player unfolds opens no larger than the room that it found.
    if (crowded == Crowded::CoverLeast && !top.DockedChild() && !top.IsMinimized())
        ShrinkInto(top, room.Size());
    MinimizeChain(top, room.Width());
    const std::optional<Rect> sight = DroneSight(workspace);
    // Out to the screen's safe edge and the counters, where the bars stay in sight as the rest.
    const auto barsKept = [&](Sights kept) {
        for (const Rect& control : FixedControls(workspace, 0))
            kept.kept.push_back(control);
        return kept;
    };
    // As wide as the window was, and then narrower.
    for (const Gives gives : {Gives::Size, Gives::HeaderWidth}) {
        if (PlaceClear(top, room, sights, gives))
            return;
        // Closer to the drone's picture, where it bobs, and then to the picture itself.
        for (const Sights& closer : CloserToTheDrone(workspace, sights)) {
            if (PlaceClear(top, HeaderRoom(workspace), barsKept(closer), gives))
                return;
        }
    }
    // A header that the player must reach hides the drone, which the player finds again by moving the view,
    // before another's title bar.
    if (Sights titleBars = sights; sight && crowded == Crowded::CoverLeast) {
        std::erase(titleBars.kept, *sight);
        titleBars.spared.push_back({*sight});
        if (PlaceClear(top, HeaderRoom(workspace), barsKept(titleBars), Gives::HeaderWidth))
            return;
    }
    // The links below lie where they were until the next layout.
    const Rect header = WindowContainerRect(top);
    const Rect wholeRoom = RoomInView(workspace);
    std::vector<Rect> everything = OthersThan(workspace, top).windows;
    everything.insert(everything.end(), sights.kept.begin(), sights.kept.end());
    if (const Place free = LeastCoveringPlace(wholeRoom, header, everything); free.covered == 0)
        return MoveChainBy(top, free.rect.min - header.min);
    if (crowded == Crowded::CoverLeast)
        return MoveChainBy(top, LeastCoveringPlace(wholeRoom, header, sights.kept).rect.min - header.min);
    const engine::RectTransform& space = workspace.container;
    const Rect screen{space.ToLocal(Vec2(0)), space.ToLocal(ScreenSize())};
    const float gap = MarginIn(workspace, GAP);
    MoveChainBy(top, {header.Center().x < screen.Center().x ? screen.min.x - gap - header.max.x
                                                            : screen.max.x + gap - header.min.x,
                      0});
}

// How low a window across these columns may reach and stay in sight, with the margin that windows keep.
float LowestInSight(const Workspace& workspace, const Rect& columns) {
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    float lowest = SafeRoom(workspace).min.y;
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
    if (const std::optional<Rect> bar = ExecutionBarIn(workspace)) {
        const Rect kept = bar->Expanded(margin);
        if (kept.min.x < columns.max.x && kept.max.x > columns.min.x)
            lowest = std::max(lowest, kept.max.y);
    }
    return lowest;
}

// Whether the chain of `top` hides the drone or another window's title bar, or another window its own.
bool HidesSights(const Workspace& workspace, const Window& top) {
    const Rect chain = ChainRect(top);
    const Sights sights = SightsAround(workspace, top);
    // An open window hides only more than an edge, as where a placement has put it.
    if (CoversKept(chain, top.IsMinimized() ? sights : Cores(workspace, sights)))
        return true;
    const Others others = OthersThan(workspace, top);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (std::ranges::any_of(others.windows, [&](const Rect& other) { return other.Overlaps(titleBar); }))
            return true;
    }
    return false;
}

} // namespace

std::vector<Rect> FixedControls(const Workspace& workspace, float margin) {
    std::vector<Rect> controls;
    for (const engine::Object* control : workspace.editFullscreenHideTargets) {
        if (control && control->IsActiveInHierarchy() && engine::RectOf(*control))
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

void KeepWindowsInView(Workspace& workspace, WindowsOutOfView which, std::span<Window* const> staying) {
    const Rect safe = SafeRoom(workspace);
    const std::vector<Rect> controls = FixedControls(workspace);
    const Rect wholeRoom = RoomInView(workspace);
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent() || Stays(staying, *window))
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
        MoveChainBy(*window,
                    PlaceClearOfOthers(wholeRoom, inRoom, others.windows, others.titleBars).min - chain.min);
    }
    // Where they now stand, windows that follow their code take the room below them: what came into view
    // whole keeps its height, and what is still cut stops at the screen's edge.
    for (ICodeWindowContent* code : workspace.ContentsOf<ICodeWindowContent>())
        code->UpdateSize();
}

void BringCutChainsIntoView(Workspace& workspace, std::span<Window* const> tops, WhatIsCut cut) {
    // Within the edges, which the sums of a turn's placement cross by a hair.
    constexpr float SLACK = 0.5f;
    const Rect screen = ScreenIn(workspace);
    const Rect loose = screen.Expanded(SLACK);
    const Rect safe = SafeRoom(workspace);
    for (Window* top : tops) {
        if (!IsPlaced(*top) || top->DockedParent())
            continue;
        const Rect chain = ChainRect(*top);
        const Rect kept = cut == WhatIsCut::TheWindow ? chain : TitleBarOf(*top);
        if (kept.Intersection(loose) == kept)
            continue;
        // One wider or taller than the margins leave goes out to the edge there, as the player may have had
        // it.
        Rect room = safe;
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (chain.Size()[axis] > safe.Size()[axis]) {
                room.min[axis] = screen.min[axis];
                room.max[axis] = screen.max[axis];
            }
        }
        MoveChainBy(*top, MovedInto(room, chain).min - chain.min);
        // Where that hides what must stay in sight, it goes as a new window does.
        if (HidesSights(workspace, *top))
            PlaceClearOrMinimized(workspace, *top, RoomInView(workspace), SightsAround(workspace, *top));
    }
}

void FitWindowsToView(Workspace& workspace, float leastZoom, std::span<Window* const> staying) {
    const Rect safe = SafeRoom(workspace);
    const Vec2 room = safe.Size();
    const float zoom = workspace.ZoomFactor();
    // A window that fits at the zoom that the framing chose stays open.
    leastZoom = std::min(leastZoom, zoom);
    // The safe area, margins and all, grows in the container's units as the view zooms out.
    const float safeWidth = room.x + 2 * VIEW_MARGIN;
    const auto zoomFitting = [&](float width) { return zoom * safeWidth / (width + 2 * VIEW_MARGIN); };
    // "main", around which the start frames the farm, is the window that the player types into: it stays
    // open and whole however far out that takes the view.
    const Window* framed = FramedChain(workspace);
    float fittingZoom = zoom;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || !ChainRect(ChainTop(*window)).Overlaps(safe) || Stays(staying, *window))
            continue;
        const Vec2 size = WindowContainerRect(*window).Size();
        const Vec2 fitted = glm::max(window->minSize, room);
        const bool kept = &ChainTop(*window) == framed;
        if (!kept && window->minimizable && zoomFitting(window->minSize.x) < leastZoom) {
            if (!window->IsMinimized())
                window->SetMinimized(true);
            window->minimizedSize.x = std::min(window->minimizedSize.x, room.x);
            window->UpdateSize();
            workspace.OnWindowRectChanged(*window);
            continue;
        }
        if (const float width = std::min(size.x, fitted.x); width > room.x)
            fittingZoom =
                std::min(fittingZoom, kept ? zoomFitting(width) : std::max(leastZoom, zoomFitting(width)));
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
    if (fittingZoom < zoom)
        workspace.view.SetZoom(fittingZoom);
}

bool MoveClearWithin(Workspace& workspace, Window& window, const Rect& room) {
    return PlaceClear(window, room, SightsAround(workspace, window));
}

void PlaceNewWindow(Workspace& workspace, Window& window) {
    const Rect room = RoomInView(workspace);
    Sights sights = SightsAround(workspace, window);
    // It has no error of its own yet, and leaves the others' readable.
    const engine::RectTransform& space = workspace.container;
    for (const Rect& message : ErrorMessagesOnScreen(workspace))
        sights.kept.push_back({space.ToLocal(message.min), space.ToLocal(message.max)});
    const bool wasMinimized = window.IsMinimized();
    PlaceClearOrMinimized(workspace, window, room, sights);
    if (!wasMinimized && window.IsMinimized())
        window.foldedForRoom = true;
}

void PlaceUnfoldedWindow(Workspace& workspace, Window& window) {
    if (!IsPlaced(window) || window.DockedParent() || window.DockedChild())
        return;
    // One that is wider or taller at its least than the margins leave, as a window across a phone is, goes
    // out to the screen's edges there.
    Rect room = RoomInView(workspace);
    const Rect whole = HeaderRoom(workspace);
    const Vec2 least = window.minSize * WindowContainerRect(window).Size() / window.GetRect().Size();
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (least[axis] > room.Size()[axis]) {
            room.min[axis] = whole.min[axis];
            room.max[axis] = whole.max[axis];
        }
    }
    Sights sights = SightsAround(workspace, window);
    // Out to the screen's safe edge and the counters, where the bars stay in sight as the rest.
    const auto placesClear = [&](const Sights& kept) {
        Sights barsKept = kept;
        for (const Rect& control : FixedControls(workspace, 0))
            barsKept.kept.push_back(control);
        return PlaceClear(window, room, kept) || PlaceClear(window, HeaderRoom(workspace), barsKept);
    };
    // Clear of the room that the drone's flight and the next framing take, and where the screen has none,
    // of its picture.
    const auto placesClearOfTheDrone = [&](const Sights& kept) {
        return placesClear(kept) || std::ranges::any_of(CloserToTheDrone(workspace, kept), placesClear);
    };
    if (placesClearOfTheDrone(sights))
        return;
    // The headers that the game folded as they opened, which the player has not touched, make way for it
    // where the screen has no room otherwise: they take places anew as they would opening now.
    std::vector<Window*> makingWay;
    for (Window* other : workspace.OpenWindows()) {
        if (other != &window && other->foldedForRoom && other->IsMinimized() && IsPlaced(*other) &&
            !other->DockedParent() && !other->DockedChild()) {
            makingWay.push_back(other);
            std::erase(sights.kept, TitleBarOf(*other));
        }
    }
    // A window that the player opens to work in hides the drone, which the player finds again by moving the
    // view, before another's title bar.
    const std::optional<Rect> drone = DroneSight(workspace);
    Sights droneSpared = sights;
    if (drone) {
        std::erase(droneSpared.kept, *drone);
        droneSpared.spared.push_back({*drone});
    }
    if (!placesClearOfTheDrone(sights) && !placesClear(droneSpared)) {
        sights = droneSpared;
        ShrinkInto(window, room.Size());
        const Rect rect = WindowContainerRect(window);
        MoveChainBy(window, LeastCoveringPlace(room, rect, sights.kept).rect.min - rect.min);
    }
    // In front, as a window that opens now is, so that their title bars stay clear of the body of the one
    // that they made way for.
    const Rect placed = WindowContainerRect(window);
    for (Window* other : makingWay) {
        if (placed.Overlaps(TitleBarOf(*other))) {
            other->MoveToFront();
            PlaceNewWindow(workspace, *other);
        }
    }
}

void KeepSightsClear(Workspace& workspace, Crowded crowded, std::span<Window* const> staying) {
    // Kept from the room's edges, so that the slightly different framing of the next start leaves the window
    // uncut where it was put.
    constexpr float CUSHION = 24;
    constexpr float SLACK = 0.5f;
    const Rect screen = ScreenIn(workspace);
    // The drone is sought where the camera will draw it, after a framing that moved the view this frame.
    workspace.view.camera.PlaceAtView();
    const Rect wholeRoom = RoomInView(workspace);
    const Rect cushioned = wholeRoom.Expanded(-MarginIn(workspace, CUSHION));
    std::vector<Window*> tops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() && !Stays(staying, *window))
            tops.push_back(window);
    }
    // "main" takes its place first, clear of the drone alone, and the others make way for the whole of it.
    const Window* framed = FramedChain(workspace);
    std::ranges::stable_partition(tops, [framed](const Window* top) { return top == framed; });
    for (Window* window : tops) {
        const bool first = window == framed;
        const auto sightsAround = [&](bool droneKept) {
            Sights sights = SightsAround(workspace, *window, droneKept, !first);
            if (framed && !first)
                sights.kept.push_back(ChainRect(*framed));
            return sights;
        };
        const Sights sights = sightsAround(true);
        // One as wide or tall as the room goes without the cushion there.
        const Rect chain = ChainRect(*window);
        const Rect room{{chain.Width() > cushioned.Width() ? wholeRoom.min.x : cushioned.min.x,
                         chain.Height() > cushioned.Height() ? wholeRoom.min.y : cushioned.min.y},
                        {chain.Width() > cushioned.Width() ? wholeRoom.max.x : cushioned.max.x,
                         chain.Height() > cushioned.Height() ? wholeRoom.max.y : cushioned.max.y}};
        // One wholly beyond the screen was put there by the player, who pans to it.
        if (!chain.Overlaps(screen))
            continue;
        // One larger than the screen stays cut wherever it goes.
        const Rect loose = screen.Expanded(SLACK);
        const bool whole = (loose.Contains(chain.min) && loose.Contains(chain.max)) ||
                           chain.Width() > screen.Width() || chain.Height() > screen.Height();
        // A header, which moves at once, keeps clear of the whole drone.
        const Sights covered = window->IsMinimized() ? sights : Cores(workspace, sights);
        if ((whole && !CoversKept(chain, covered)) || PlaceClear(*window, room, sights))
            continue;
        // A window in sight that only hides the drone, and has no room beside it, hides as little of it as it
        // can: minimised, the window that the player types into would be lost from sight instead.
        if (const Sights titleBars = sightsAround(false);
            whole && !window->IsMinimized() && !CoversKept(chain, Cores(workspace, titleBars))) {
            PlaceClear(*window, room, titleBars);
            continue;
        }
        PlaceClearOrMinimized(workspace, *window, room, sights, crowded);
    }
}

void FoldLinksOutOfReach(Workspace& workspace, std::span<Window* const> staying) {
    // How far the chain reaches below what the screen shows.
    const auto hangsBelow = [&](const Window& top) {
        engine::UpdateLayoutsNow();
        const Rect chain = ChainRect(top);
        return std::max(0.0f, LowestInSight(workspace, chain) - chain.min.y);
    };
    // Up as far as the top's title bar stays under the counters.
    const auto liftUp = [&](Window& top) {
        const float room = HeaderRoom(workspace).max.y - TitleBarOf(top).max.y;
        if (const float lift = std::min(hangsBelow(top), room); lift > 0)
            MoveChainBy(top, {0, lift});
        return hangsBelow(top) > 0;
    };
    const float roomWidth = SafeRoom(workspace).Width();
    // A chain put back whole stands as the player left it. Its top alone may have been put back and have
    // taken on windows since, which the last turn did not see; turning back returns them all the same.
    const auto putBackWhole = [&](const Window& top) {
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (!Stays(staying, *link))
                return false;
        }
        return true;
    };
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent() || !top->DockedChild() || putBackWhole(*top) ||
            !liftUp(*top))
            continue;
        MinimizeChain(*top->DockedChild(), roomWidth);
        // Even their headers reach too low under an open top: the whole chain shows only its headers.
        if (liftUp(*top)) {
            MinimizeChain(*top, roomWidth);
            liftUp(*top);
        }
        workspace.OnWindowRectChanged(*top);
    }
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

void ClearGrownFarm(Workspace& workspace, engine::Vec2i before) {
    const Rect oldFarm = workspace.view.FarmFootprintInContainer(before);
    const Rect farm = workspace.view.FarmFootprintInContainer(workspace.sim.GetWorldSize());
    const Rect room = RoomInView(workspace);
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent())
            continue;
        const Rect chain = ChainRect(*window);
        // What already lay over the farm was left there by the player.
        if (!chain.Overlaps(farm) || chain.Overlaps(oldFarm))
            continue;
        Sights sights = SightsAround(workspace, *window);
        sights.kept.push_back(farm);
        PlaceClear(*window, room, sights);
    }
}

void KeepTitleBarReachable(Workspace& workspace, Window& window) {
    if (!IsPlaced(window))
        return;
    const Rect screen = ScreenIn(workspace);
    const Rect titleBar = TitleBarOf(window);
    Rect reachable = MovedInto(screen, titleBar);
    // The bars and counters stay over the windows: a title bar dropped under one comes out beside it, towards
    // the middle of the screen.
    for (const Rect& control : FixedControls(workspace)) {
        if (!reachable.Overlaps(control))
            continue;
        const float y = control.Center().y < screen.Center().y ? control.max.y - reachable.min.y
                                                               : control.min.y - reachable.max.y;
        reachable = MovedInto(screen, {reachable.min + Vec2(0, y), reachable.max + Vec2(0, y)});
    }
    // A sliver past a side leaves the buttons at its ends within reach, and a window as wide as a phone may
    // still be moved a little sideways; one that reaches past the top or the bottom cannot be taken there.
    Vec2 offset = reachable.min - titleBar.min;
    if (std::abs(offset.x) <= titleBar.Height() / 2)
        offset.x = 0;
    Window& top = window.HighestDockedParent();
    MoveChainBy(top, offset);
    // A chain taller than the screen cannot show both title bars: the window that would hang out of reach
    // under it stays on its own instead.
    const Rect topBar = TitleBarOf(top);
    const auto underControl = [&](const Rect& control) { return control.Overlaps(topBar); };
    if (&top != &window &&
        (!screen.Contains(topBar.Center()) || std::ranges::any_of(FixedControls(workspace), underControl))) {
        MoveChainBy(top, -offset);
        window.Undock();
        KeepTitleBarReachable(workspace, window);
    }
}

void MoveChainBy(Window& top, Vec2 offset) {
    if (offset == Vec2(0))
        return;
    top.GetRect().SetAnchoredPosition(top.GetRect().AnchoredPosition() + offset);
    top.workspace->OnWindowRectChanged(top);
}

void KeepTitleBarsOffTheStrip(Workspace& workspace, UnderTheStrip which,
                              std::vector<engine::Ref<Window>>& covered) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    if (!items)
        return;
    std::vector<engine::Ref<Window>> coveredNow;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window))
            continue;
        const Rect titleBar = TitleBarOf(*window);
        if (!titleBar.Overlaps(*items))
            continue;
        const bool wasCovered = std::ranges::any_of(
            covered, [&](const engine::Ref<Window>& under) { return under.Get() == window; });
        const bool pushed = window->IsDragged() || which == UnderTheStrip::All ||
                            (which == UnderTheStrip::NewlyCovered && !wasCovered);
        if (pushed)
            MoveChainBy(window->HighestDockedParent(), Vec2(0, items->min.y - GAP - titleBar.max.y));
        else
            coveredNow.emplace_back(window);
    }
    covered = std::move(coveredNow);
}

void KeepTitleBarsOffTheStrip(Workspace& workspace) {
    std::vector<engine::Ref<Window>> covered;
    KeepTitleBarsOffTheStrip(workspace, UnderTheStrip::All, covered);
}

} // namespace qeld
