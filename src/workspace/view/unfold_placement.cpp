// Where a folded window goes as it unfolds: where it lay, where the screen holds it clear of the others'
// title bars and of the drone, or at its least where the headers that the game folded make way for it
// (headers_making_way.h); else it stays folded. A window whose least size the view cannot hold takes the view
// out first.

#include "render/camera/camera_controller.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/headers_making_way.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// Of the window, at its least, in the container's units.
Vec2 LeastSize(const Window& window) {
    return window.minSize * WindowContainerRect(window).Size() / window.GetRect().Size();
}

// The other chains whose title bars have a grab on the screen beside the bars and the windows in front.
std::vector<const Window*> OthersWithGrabs(const Workspace& workspace, const Window& window) {
    DrawnAt drawn = DrawnNow(workspace);
    std::erase_if(drawn, [&](const auto& entry) { return entry.first == &window; });
    std::vector<const Window*> grabbed;
    for (const auto& [top, place] : drawn) {
        if (!TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn))
            grabbed.push_back(top);
    }
    return grabbed;
}

// A window whose least size the screen cannot hold at this zoom, as a view zoomed in close on a small farm
// leaves a code window, takes the view out about the screen's middle until it fits in the room that the
// margins and the bars leave. A zoom moves every window on the screen, and takes a header that lies across
// a bar, with only an end beside it, in under it: where it would take the grab of another's title bar so,
// the view stays, and false.
bool ZoomOutToHold(Workspace& workspace, const Window& window) {
    // Short of them by a hair, which the sums would otherwise cross.
    constexpr float INSIDE = 0.99f;
    const Vec2 room = RoomInView(workspace).Size();
    const Vec2 least = LeastSize(window);
    const float fits = std::min(room.x / least.x, room.y / least.y);
    if (fits >= 1)
        return true;
    const float zoom = workspace.ZoomFactor();
    const Vec2 offset = workspace.view.FarmOffset();
    const std::vector<const Window*> grabbed = OthersWithGrabs(workspace, window);
    workspace.view.SetZoom(zoom * fits * INSIDE, ScreenSize() / 2.0f);
    const std::vector<const Window*> grabbedNow = OthersWithGrabs(workspace, window);
    const bool grabsKept =
        std::ranges::all_of(grabbed, [&](const Window* top) { return std::ranges::count(grabbedNow, top); });
    if (!grabsKept) {
        workspace.view.SetZoom(zoom, ScreenSize() / 2.0f);
        workspace.view.JumpToFarmOffset(offset);
    }
    // The drone is sought where the camera will draw the view that stays, not where it drew it last: a zoom
    // places the camera for the view as it stood before, which is the one zoomed out where it is given back.
    workspace.view.camera.PlaceAtView();
    return grabsKept;
}

// The title bars outside its chain, other than those about to make way for it.
std::vector<Rect> TitleBarsThatStay(const Workspace& workspace, const Window& window,
                                    std::span<Window* const> makingWay) {
    std::vector<Rect> titleBars = OthersThan(workspace, ChainTop(window)).titleBars;
    for (const Window* other : makingWay)
        std::erase(titleBars, TitleBarOf(*other));
    return titleBars;
}

// Over any of a title bar outside its chain, other than those about to make way for it: an end of one may
// hold its run buttons, and a window unfolded over it would leave them out of reach. A place that lines up
// with an edge of it, as the least covering place does, may cross that edge by a hair, which covers nothing.
bool HidesATitleBarThatStays(const Workspace& workspace, const Window& window, const Rect& place,
                             std::span<Window* const> makingWay, float hair) {
    return std::ranges::any_of(TitleBarsThatStay(workspace, window, makingWay), [&](const Rect& titleBar) {
        return place.Overlaps(titleBar.Expanded(-hair));
    });
}

bool HidesATitleBarThatStays(const Workspace& workspace, const Window& window, const Rect& place,
                             std::span<Window* const> makingWay) {
    return HidesATitleBarThatStays(workspace, window, place, makingWay, MarginIn(workspace, HAIR));
}

// A hair as the screen shows it, in the container's units: at a zoom in close a hair of the container's is a
// sliver on the screen, which takes a finger's grab of the title bar under it.
float HairOnTheScreen(const Workspace& workspace) {
    constexpr float HALF_A_PIXEL = 0.5f;
    const float pixel = std::abs(workspace.container.ToLocalVector(Vec2(1, 0)).x);
    return std::min(MarginIn(workspace, HAIR), HALF_A_PIXEL * pixel);
}

// What an edge that lines up with another's title bar to within the sums' rounding may cross it by, as a
// window opens where it stands: less than a pixel on the screen, which covers nothing.
float HairInPlace(const Workspace& workspace) {
    const float pixel = std::abs(workspace.container.ToLocalVector(Vec2(1, 0)).x);
    return std::max(MarginIn(workspace, HAIR), pixel);
}

// Over another's title bar where it stands now, other than those about to make way for it, as a window that
// the player folded opens where it was.
bool HidesATitleBarInPlace(const Workspace& workspace, const Window& window,
                           std::span<Window* const> makingWay = {}) {
    return HidesATitleBarThatStays(workspace, window, WindowContainerRect(window), makingWay,
                                   HairInPlace(workspace));
}

// The place moved off the edges of title bars that stay which it crosses or nears by a hair, against them:
// the least covering place lines up with its neighbours' edges no nearer than its wanted corner leaves it.
// Where it lacks a hair of the room between two of them, it lies midway, crossing each by half of what it
// lacks. It keeps its place where the move would take it out of the room or over another of the obstacles.
Rect OffTheEdgesItCrosses(const Workspace& workspace, const Window& window, const Rect& room,
                          const Rect& place, std::span<Window* const> makingWay,
                          std::span<const Rect> obstacles) {
    const float hair = MarginIn(workspace, HAIR);
    const std::vector<Rect> titleBars = TitleBarsThatStay(workspace, window, makingWay);
    std::vector<Rect> edges;
    Rect moved = place;
    for (const engine::Axis axis : engine::BOTH_AXES) {
        const engine::Axis across = axis == engine::X ? engine::Y : engine::X;
        std::optional<float> low;
        std::optional<float> high;
        for (const Rect& titleBar : titleBars) {
            Rect near = place;
            near.min[axis] -= hair;
            near.max[axis] += hair;
            const Rect over = near.Intersection(titleBar);
            if (over.IsEmpty() || over.Size()[axis] > 2 * hair || over.Size()[across] <= hair)
                continue;
            edges.push_back(titleBar);
            if (titleBar.Center()[axis] < place.Center()[axis])
                low = std::max(low.value_or(titleBar.max[axis]), titleBar.max[axis]);
            else
                high = std::min(high.value_or(titleBar.min[axis]), titleBar.min[axis]);
        }
        const float size = place.Size()[axis];
        float start = place.min[axis];
        if (low && high && *high - *low < size)
            start = (*low + *high - size) / 2;
        else if (low && start < *low)
            start = *low;
        else if (high && start + size > *high)
            start = *high - size;
        moved.min[axis] = start;
        moved.max[axis] = start + size;
    }
    if (moved.Intersection(room) != moved && place.Intersection(room) == place)
        return place;
    if (std::ranges::any_of(obstacles, [&](const Rect& obstacle) {
            return moved.Overlaps(obstacle) && !place.Overlaps(obstacle) &&
                   !std::ranges::count(edges, obstacle);
        }))
        return place;
    return moved;
}

// Over the drone's picture, its propellers included.
bool HidesTheDrone(const Workspace& workspace, const Rect& place) {
    const std::optional<Rect> sight = DroneSight(workspace);
    if (!sight)
        return false;
    const Sights picture = CloserToTheDrone(workspace, Sights{.kept = {*sight}}).back();
    return std::ranges::any_of(picture.kept, [&](const Rect& drone) { return place.Overlaps(drone); });
}

// Whether the room holds the window at its least clear of the drone's picture where no other window stood.
bool RoomBesideTheDrone(const Workspace& workspace, const Window& window, const Rect& room) {
    const std::optional<Rect> sight = DroneSight(workspace);
    if (!sight)
        return false;
    const Sights picture = CloserToTheDrone(workspace, Sights{.kept = {*sight}}).back();
    return ClearPlace(room, WindowContainerRect(window), LeastSize(window), picture).has_value();
}

// The places up and down the room from the one given, in line with it, which cover no more of the obstacles
// than it does: those at the room's top and its bottom.
std::vector<Rect> PlacesAlongItsColumn(const Rect& room, const Rect& place, std::span<const Rect> obstacles) {
    const auto covered = [&](const Rect& at) {
        return std::ranges::count_if(obstacles, [&](const Rect& obstacle) { return at.Overlaps(obstacle); });
    };
    std::vector<Rect> places;
    for (const float y : {room.max.y - place.Height(), room.min.y}) {
        Rect other = place;
        other.min.y = y;
        other.max.y = y + place.Height();
        if (std::abs(y - place.min.y) > HAIR && covered(other) <= covered(place))
            places.push_back(other);
    }
    return places;
}

// The header as the player or the game left it folded, which the window takes again where it finds no place.
struct FoldedHeader {
    explicit FoldedHeader(Window& window)
        : window(window),
          setSize(window.playerSetSize),
          corner(WindowContainerRect(window).min.x, WindowContainerRect(window).max.y),
          width(window.minimizedSize.x) {}

    // Folded again, its top left corner where it was.
    void FoldAgain() const {
        window.playerSetSize = setSize;
        window.SetMinimized(true);
        window.minimizedSize.x = width;
        window.UpdateSize();
        const Rect header = WindowContainerRect(window);
        MoveChainBy(window, corner - Vec2(header.min.x, header.max.y));
    }

    Window& window;
    Vec2 setSize;
    Vec2 corner;
    float width;
};

// It stays folded where it was, as the game left it, and takes a place anew as it is unfolded again. Where a
// move of the view has since left it cut by the screen's edge, under a bar, or over another's title bar or
// the drone, the header takes a place as a new one that finds no room does. The edge cuts it by a hair as the
// screen shows it: zoomed in close, a hair of the container's is most of a pixel, a row that the player sees
// missing from its edge.
void StayFoldedForRoom(Workspace& workspace, Window& window, const FoldedHeader& header) {
    header.FoldAgain();
    const Rect folded = WindowContainerRect(window);
    const std::vector<Rect> bars = FixedControls(workspace, 0);
    if (folded.Intersection(ScreenIn(workspace).Expanded(HairOnTheScreen(workspace))) != folded ||
        std::ranges::any_of(bars, [&](const Rect& bar) { return folded.Overlaps(bar); }) ||
        HidesASight(workspace, window))
        PlaceNewWindow(workspace, window);
    window.foldedForRoom = true;
    window.placedByPlayer = false;
}

// Where an unfolded window looks for a place in view. One that is wider or taller at its least than the
// margins leave, as a window across a phone is, goes out to the screen's edges there.
struct UnfoldRoom {
    UnfoldRoom(Workspace& workspace, Window& window) : workspace(workspace), window(window) {
        room = RoomInView(workspace);
        const Rect whole = HeaderRoom(workspace);
        const Vec2 least = LeastSize(window);
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (least[axis] > room.Size()[axis]) {
                room.min[axis] = whole.min[axis];
                room.max[axis] = whole.max[axis];
            }
        }
    }

    // Out to the screen's safe edge and the counters, where the bars stay in sight as the rest.
    bool PlacesClear(const Sights& kept) const {
        Sights barsKept = kept;
        for (const Rect& control : FixedControls(workspace, 0))
            barsKept.kept.push_back(control);
        return PlaceClear(window, room, kept) || PlaceClear(window, HeaderRoom(workspace), barsKept);
    }
    // Clear of the room that the drone's flight and the next framing take, and where the screen has none,
    // of its picture.
    bool PlacesClearOfTheDrone(const Sights& kept) const {
        return PlacesClear(kept) ||
               std::ranges::any_of(CloserToTheDrone(workspace, kept),
                                   [&](const Sights& closer) { return PlacesClear(closer); });
    }
    // Between title bars and bars that leave it no room with the usual gap, it lies a hair from them.
    bool PlacesAHairFrom(Sights kept) const {
        kept.gap = HAIR;
        return PlacesClearOfTheDrone(kept);
    }

    Workspace& workspace;
    Window& window;
    Rect room;
};

// The headers that the game folded as they opened, which the player has not touched, make way for it where
// the screen has no room otherwise: they take places anew as they would opening now, and its sights no
// longer keep their title bars.
std::vector<Window*> ThoseThatMayMakeWay(Workspace& workspace, const Window& window, Sights& sights) {
    std::vector<Window*> makingWay;
    for (Window* other : workspace.OpenWindows()) {
        if (MayMakeWay(window, *other)) {
            makingWay.push_back(other);
            std::erase(sights.kept, TitleBarOf(*other));
        }
    }
    return makingWay;
}

// Where no place is clear of the sights, it takes the place at its least that covers the least of them,
// leaving the drone's sight to the view where `droneKept` does not hold it, and the sights become those it
// was placed among. False where every such place hides another's title bar that stays or the drone: it
// stays folded then.
bool PlaceAtItsLeast(Workspace& workspace, Window& window, const UnfoldRoom& unfold, Sights& sights,
                     std::span<Window* const> makingWay, bool droneKept) {
    const std::optional<Rect> drone = DroneSight(workspace);
    Sights droneSpared = sights;
    if (drone) {
        std::erase(droneSpared.kept, *drone);
        droneSpared.spared.push_back({*drone});
    }
    if (unfold.PlacesClearOfTheDrone(sights) || unfold.PlacesAHairFrom(sights) ||
        (!droneKept && unfold.PlacesClear(droneSpared)))
        return true;
    sights = droneKept ? CloserToTheDrone(workspace, sights).back() : droneSpared;
    const Rect& room = unfold.room;
    ShrinkInto(window, room.Size());
    const Rect rect = WindowContainerRect(window);
    const Rect place = OffTheEdgesItCrosses(
        workspace, window, room, LeastCoveringPlace(room, rect, sights.kept).rect, makingWay, sights.kept);
    if (HidesATitleBarThatStays(workspace, window, place, makingWay, HairOnTheScreen(workspace)) ||
        (droneKept && HidesTheDrone(workspace, place)))
        return false;
    MoveChainBy(window, place.min - rect.min);
    return true;
}

// The other places along its column that leave the headers room, in the room and out to the screen's safe
// edge and the counters, clear of the bars, where the margins leave the headers too little room beside its
// title bar; none that hides a title bar that stays, or the drone where `droneKept` holds it.
std::vector<Rect> PlacesLeavingTheHeadersRoom(const Workspace& workspace, const Window& window,
                                              const Rect& room, std::span<const Rect> kept,
                                              std::span<Window* const> makingWay, bool droneKept) {
    std::vector<Rect> elsewhere = PlacesAlongItsColumn(room, WindowContainerRect(window), kept);
    std::vector<Rect> barsKept(kept.begin(), kept.end());
    std::ranges::copy(FixedControls(workspace, 0), std::back_inserter(barsKept));
    std::ranges::copy(PlacesAlongItsColumn(HeaderRoom(workspace), WindowContainerRect(window), barsKept),
                      std::back_inserter(elsewhere));
    std::erase_if(elsewhere, [&](const Rect& other) {
        return HidesATitleBarThatStays(workspace, window, other, makingWay) ||
               (droneKept && HidesTheDrone(workspace, other));
    });
    return elsewhere;
}

// Moves it to the nearest place in view that leaves the others' title bars and the drone in sight, as an
// unfold first seeks; where `headersMakeWay`, one that may lie over the headers that the game folded, which
// make way for it there. A place that the screen's edge cuts, as the one left to a window wider at its least
// than the screen, is none: false, and the view stays as the player left it.
bool PlacesClearOfTheOthers(Workspace& workspace, Window& window, bool headersMakeWay = false) {
    const UnfoldRoom unfold(workspace, window);
    Sights sights = SightsAround(workspace, window);
    const std::vector<Window*> makingWay =
        headersMakeWay ? ThoseThatMayMakeWay(workspace, window, sights) : std::vector<Window*>{};
    const bool placed = unfold.PlacesClearOfTheDrone(sights) || unfold.PlacesAHairFrom(sights);
    const Rect rect = WindowContainerRect(window);
    return placed && rect.Intersection(ScreenIn(workspace).Expanded(HAIR)) == rect &&
           !HidesATitleBarThatStays(workspace, window, rect, makingWay);
}

// The headers that the game folded and whose title bars it lies over where it opens now.
std::vector<Window*> HeadersUnder(Workspace& workspace, const Window& window) {
    const Rect rect = WindowContainerRect(window);
    std::vector<Window*> under;
    for (Window* other : workspace.OpenWindows()) {
        if (MayMakeWay(window, *other) && rect.Overlaps(TitleBarOf(*other)))
            under.push_back(other);
    }
    return under;
}

// "main", which the player types into, never folds for room: where it would hide another's title bar that
// stays where it was, it takes a place clear of them, else one where only headers that the game folded lie
// under it, which make way for it, and where none holds it, it opens where it was. The headers that the game
// folded under it make way for it there instead.
void KeepMainUnfoldedClear(Workspace& workspace, Window& main) {
    if (!HidesATitleBarInPlace(workspace, main, HeadersUnder(workspace, main)))
        return;
    const Vec2 setSize = main.playerSetSize;
    const Rect was = WindowContainerRect(main);
    const auto putBack = [&] {
        main.playerSetSize = setSize;
        main.UpdateSize();
        const Rect rect = WindowContainerRect(main);
        MoveChainBy(main, Vec2(was.min.x, was.max.y) - Vec2(rect.min.x, rect.max.y));
    };
    for (const bool headersMakeWay : {false, true}) {
        if (PlacesClearOfTheOthers(workspace, main, headersMakeWay))
            return;
        putBack();
    }
}

// How far into the title bar a rectangle reaches across it.
float DepthOver(const Rect& rect, const Rect& titleBar) {
    const Rect over = rect.Intersection(titleBar);
    return over.IsEmpty() ? 0 : over.Height();
}

// The windows hanging below it, which its unfold takes down by as much as it grew, over more of a title bar
// outside the chain than they lay over as it was folded, other than those of the headers that the game folded
// under the chain, which make way for it: what the player left under them there stays the player's.
bool TakesALinkDownOverATitleBar(Workspace& workspace, const Window& window) {
    const float hair = HairInPlace(workspace);
    const Vec2 grown(0, WindowContainerRect(window).Height() - window.HeaderHeight());
    const std::vector<Rect> titleBars =
        TitleBarsThatStay(workspace, window, HeadersUnderItsChain(workspace, window));
    for (const Window* link = window.DockedChild(); link; link = link->DockedChild()) {
        const Rect now = WindowContainerRect(*link);
        const Rect before = now.Moved(grown);
        if (std::ranges::any_of(titleBars, [&](const Rect& titleBar) {
                return now.Overlaps(titleBar.Expanded(-hair)) &&
                       DepthOver(now, titleBar) > DepthOver(before, titleBar) + hair;
            }))
            return true;
    }
    return false;
}

// A window in a chain opens where it hangs, as the chain holds it, and the headers that the game folded under
// it make way for it there. One other than "main", which never folds for room, stays folded where, docked
// under another, it would hide another's title bar that stays, or where it would take the windows hanging
// below it down over one.
bool KeptFoldedInItsChain(Workspace& workspace, Window& window, const FoldedHeader& header) {
    if (workspace.GetOpenWindow("main") == &window)
        return false;
    const std::vector<Window*> makingWay = HeadersUnder(workspace, window);
    if (!(window.DockedParent() && HidesATitleBarInPlace(workspace, window, makingWay)) &&
        !TakesALinkDownOverATitleBar(workspace, window))
        return false;
    header.FoldAgain();
    return true;
}

bool InAChain(const Window& window) {
    return window.DockedParent() || window.DockedChild();
}

} // namespace

void PlaceUnfoldedWindow(Workspace& workspace, Window& window) {
    if (!IsPlaced(window))
        return;
    const FoldedHeader header(window);
    if (InAChain(window)) {
        // It takes a place anew as it is unfolded again, as the game left it folded.
        if (KeptFoldedInItsChain(workspace, window, header))
            window.foldedForRoom = true;
        return;
    }
    if (!ZoomOutToHold(workspace, window))
        return StayFoldedForRoom(workspace, window, header);
    const UnfoldRoom unfold(workspace, window);
    Sights sights = SightsAround(workspace, window);
    if (unfold.PlacesClearOfTheDrone(sights) || unfold.PlacesAHairFrom(sights))
        return;
    std::vector<Window*> makingWay = ThoseThatMayMakeWay(workspace, window, sights);
    // A window that the player opens to work in hides the drone, which the player finds again by moving the
    // view, before another's title bar, where the screen has no room for it beside the drone. Where it has,
    // and only the others fill that room, it keeps the drone in sight as it does the title bars.
    const bool droneKept = RoomBesideTheDrone(workspace, window, unfold.room);
    if (!PlaceAtItsLeast(workspace, window, unfold, sights, makingWay, droneKept))
        return StayFoldedForRoom(workspace, window, header);
    const std::vector<Rect> elsewhere =
        PlacesLeavingTheHeadersRoom(workspace, window, unfold.room, sights.kept, makingWay, droneKept);
    MakeWayForUnfoldedWindow(workspace, window, std::move(makingWay), elsewhere);
}

void KeepUnfoldedClear(Workspace& workspace, Window& window) {
    if (!IsPlaced(window))
        return;
    if (InAChain(window)) {
        KeptFoldedInItsChain(workspace, window, FoldedHeader(window));
        return;
    }
    if (workspace.GetOpenWindow("main") == &window)
        return KeepMainUnfoldedClear(workspace, window);
    if (!HidesATitleBarInPlace(workspace, window))
        return;
    const FoldedHeader header(window);
    if (!PlacesClearOfTheOthers(workspace, window))
        header.FoldAgain();
}

void KeepUnfoldedInPlaceClear(Workspace& workspace, Window& window) {
    // Headers that the game folded and that lie under it make way for it instead, as it opens where it lies,
    // but not a title bar that stays there beside them.
    const std::vector<Window*> makingWay = HeadersUnder(workspace, window);
    if (makingWay.empty() || HidesATitleBarInPlace(workspace, window, makingWay))
        KeepUnfoldedClear(workspace, window);
}

} // namespace qeld
