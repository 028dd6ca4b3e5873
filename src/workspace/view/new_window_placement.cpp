// Placing a window that opens now, and the headers of a chain minimised for room: the nearest place in view
// that leaves what must stay in sight free, as wide as the chain is and then narrower, and where none does,
// the place that covers the fewest. What a window placed so keeps in sight lives here too, as the other
// placements build their sights from it.
#include "engine/canvas/layout/layout.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/headers_keeping_grabs.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace placement {

Sights BarsKept(const Workspace& workspace, Sights sights) {
    for (const Rect& control : FixedControls(workspace, 0)) {
        sights.kept.push_back(control);
        sights.besideAlways.push_back(control);
    }
    return sights;
}

Sights RunningBarKept(const Workspace& workspace, Sights sights) {
    if (const std::optional<Rect> bar = RunningBarIn(workspace)) {
        sights.kept.push_back(*bar);
        sights.besideAlways.push_back(*bar);
    }
    return sights;
}

Vec2 ShadeOf(const Workspace& workspace, float pixels) {
    const engine::RectTransform& space = workspace.container;
    return glm::abs(space.ToLocal(Vec2(pixels)) - space.ToLocal(Vec2(0)));
}

Sights ShadedBy(const Workspace& workspace, float pixels, Sights sights) {
    const Vec2 shade = ShadeOf(workspace, pixels);
    for (Rect& kept : sights.kept) {
        if (kept.Width() > 2 * shade.x && kept.Height() > 2 * shade.y)
            kept = {kept.min + shade, kept.max - shade};
    }
    return sights;
}

Sights ErrorsAndRunningBarKept(const Workspace& workspace, Sights sights) {
    const engine::RectTransform& space = workspace.container;
    for (const Rect& message : ErrorMessagesOnScreen(workspace))
        sights.kept.push_back({space.ToLocal(message.min), space.ToLocal(message.max)});
    return RunningBarKept(workspace, std::move(sights));
}

Sights NewWindowSights(const Workspace& workspace, const Window& window,
                       std::span<Window* const> placedAfter) {
    Sights sights = SightsAround(workspace, window);
    for (const Window* later : placedAfter) {
        std::erase(sights.kept, TitleBarOf(*later));
        std::erase_if(sights.spared,
                      [&](const Spared& spared) { return spared.rect == WindowContainerRect(*later); });
    }
    return ErrorsAndRunningBarKept(workspace, std::move(sights));
}

namespace {

// The sights with the drone's kept as its picture and a hair around it, where a header lies up against what
// it keeps in sight: the picture reaches only to the hubs of the propellers, which a header up against it
// would lie over.
Sights UpAgainstTheDrone(const Workspace& workspace, const Sights& sights) {
    Sights closer = CloserToTheDrone(workspace, sights).back();
    const std::optional<Rect> sight = DroneSight(workspace);
    if (!sight || std::ranges::find(sights.kept, *sight) == sights.kept.end())
        return closer;
    const std::vector<Rect> drawn = CloserToTheDrone(workspace, Sights{{*sight}}).back().besideAlways;
    if (drawn.empty())
        return closer;
    const Rect picture = drawn.front();
    const Rect hair = picture.Expanded(MarginIn(workspace, HAIR));
    std::ranges::replace(closer.kept, picture, hair);
    std::ranges::replace(closer.besideAlways, picture, hair);
    return closer;
}

} // namespace

// The headers of a chain that find no place as wide as they are narrow together, as a lone header does, in
// the room and then closer to the drone, before any of them hides what must stay in sight.
bool PlaceChainHeadersNarrowed(Workspace& workspace, Window& top, const Rect& room, const Sights& sights) {
    if (!top.DockedChild())
        return false;
    if (PlaceClear(top, room, sights, Gives::ChainHeaderWidth))
        return true;
    return std::ranges::any_of(CloserToTheDrone(workspace, sights), [&](const Sights& closer) {
        return PlaceClear(top, HeaderRoom(workspace), BarsKept(workspace, closer), Gives::ChainHeaderWidth);
    });
}

namespace {

// The headers take the room that no other window lies in, narrower where they must. The windows
// `placedAfter` leave them the room where they lie now.
bool PlaceHeadersInFreeRoom(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                            std::span<Window* const> placedAfter) {
    Sights free = BarsKept(workspace, sights);
    for (const Rect& other : OthersThan(workspace, top).windows) {
        if (std::ranges::none_of(placedAfter,
                                 [&](const Window* later) { return WindowContainerRect(*later) == other; }))
            free.kept.push_back(other);
    }
    return PlaceClear(top, room, free, Gives::Size) || PlaceClear(top, room, free, Gives::HeaderWidth);
}

} // namespace

bool PlaceHeadersClear(Workspace& workspace, Window& top, const Rect& room, const Sights& sights) {
    // As wide as the window was, and then narrower.
    std::optional<std::array<Sights, 2>> closerToTheDrone;
    for (const Gives gives : {Gives::Size, Gives::HeaderWidth}) {
        if (PlaceClear(top, room, sights, gives))
            return true;
        // Closer to the drone's picture, where it bobs, and then to the picture itself, which stay where
        // they are however the header moves.
        if (!closerToTheDrone)
            closerToTheDrone = CloserToTheDrone(workspace, sights);
        for (const Sights& closer : *closerToTheDrone) {
            if (PlaceClear(top, HeaderRoom(workspace), BarsKept(workspace, closer), gives))
                return true;
        }
    }
    // Between title bars that leave it no room with the usual gap, it lies a hair from them, and where they
    // leave it less than that, up against them, out to the screen's very edge at the last, rather than over
    // one of them.
    Sights tight = BarsKept(workspace, UpAgainstTheDrone(workspace, sights));
    for (const float gap : {HAIR, 0.0f}) {
        tight.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), tight, Gives::HeaderWidth))
            return true;
    }
    if (PlaceClear(top, HeaderRoomToTheEdges(workspace), tight, Gives::HeaderWidth))
        return true;
    // Where the title bars stand a shade less than a header's height apart, it lies between them, over no
    // more of either than the half pixel that no one sees: less than that, so that the sums' rounding never
    // takes it to a seen one. Between a title bar and the counters' strip it goes up against the strip
    // itself, as it does where they leave it the header's whole height.
    const Sights shaded = ShadedBy(workspace, UNSEEN_SHADE, tight);
    if (PlaceClear(top, HeaderRoom(workspace), shaded, Gives::HeaderWidth) ||
        PlaceClear(top, HeaderRoomToTheEdges(workspace), shaded, Gives::HeaderWidth))
        return true;
    // Below a propeller, beside the drone's body, rather than over all of it.
    Sights beside = BarsKept(workspace, BesideTheDronesParts(workspace, sights));
    for (const float gap : {HAIR, 0.0f}) {
        beside.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), beside, Gives::HeaderWidth))
            return true;
    }
    return false;
}

namespace {

// A new window that the player unfolds opens no larger than the room that it found.
void MinimizeForRoom(Window& top, const Rect& room, Crowded crowded) {
    if (crowded != Crowded::BesideTheView && !top.DockedChild() && !top.IsMinimized())
        ShrinkInto(top, room.Size());
    MinimizeChain(top, room.Width());
}

// A header that the player must reach hides the drone, which the player finds again by moving the view,
// before another's title bar.
bool PlaceHeadersOverTheDrone(Workspace& workspace, Window& top, const Sights& sights, Crowded crowded) {
    const std::optional<Rect> sight = DroneSight(workspace);
    Sights titleBars = BarsKept(workspace, sights);
    if (!sight || crowded == Crowded::BesideTheView)
        return false;
    std::erase(titleBars.kept, *sight);
    titleBars.spared.push_back({*sight});
    for (const float gap : {GAP, HAIR}) {
        titleBars.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), titleBars, Gives::HeaderWidth))
            return true;
    }
    return false;
}

// The minimised chain's headers in a place that leaves the sights free, the room over no other window first
// where `folded` asks for it.
bool PlaceHeadersLeavingTheSights(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                                  Crowded crowded, std::span<Window* const> placedAfter,
                                  FoldedHeaderRoom folded) {
    return (folded == FoldedHeaderRoom::OverNoOther &&
            PlaceHeadersInFreeRoom(workspace, top, room, sights, placedAfter)) ||
           PlaceHeadersClear(workspace, top, room, sights) ||
           PlaceChainHeadersNarrowed(workspace, top, room, sights) ||
           PlaceHeadersOverTheDrone(workspace, top, sights, crowded);
}

// The room in view, where one wider or taller than the margins leave, as a header folded across a phone
// zoomed in is, goes out to the screen's edges, rather than past them.
Rect RoomInViewFor(const Workspace& workspace, const Rect& header) {
    Rect wholeRoom = RoomInView(workspace);
    const Rect edges = HeaderRoom(workspace);
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (header.Size()[axis] > wholeRoom.Size()[axis]) {
            wholeRoom.min[axis] = std::min(wholeRoom.min[axis], edges.min[axis]);
            wholeRoom.max[axis] = std::max(wholeRoom.max[axis], edges.max[axis]);
        }
    }
    return wholeRoom;
}

// From the top left corner, which a chain taller than the room keeps in it.
void MoveChainTo(Window& top, const Rect& header, const Rect& place) {
    MoveChainBy(top, Vec2(place.min.x, place.max.y) - Vec2(header.min.x, header.max.y));
}

// Where the room holds a place over no other window and none of the sights.
bool PlaceOverNothing(const Workspace& workspace, Window& top, const Rect& header, const Rect& room,
                      const Sights& sights) {
    std::vector<Rect> everything = OthersThan(workspace, top).windows;
    everything.insert(everything.end(), sights.kept.begin(), sights.kept.end());
    const Place free = LeastCoveringPlace(room, header, everything);
    if (free.covered != 0)
        return false;
    MoveChainTo(top, header, free.rect);
    return true;
}

// Over as few of the sights as it can; one drawn in front that leaves a title bar there without a grab, or
// lies over run buttons, takes a place that keeps them where there is one.
void CoverFewestSights(Workspace& workspace, Window& top, const Rect& header, const Rect& room,
                       const Sights& sights, Crowded crowded, std::span<Window* const> placedAfter) {
    const LeftInSight before = LeftInSightBy(workspace, top, placedAfter, false);
    MoveChainTo(top, header, LeastCoveringPlace(room, header, sights.kept).rect);
    if (crowded == Crowded::InFront && LeavesLess(before, LeftInSightBy(workspace, top, placedAfter, true)))
        PlaceHeadersKeepingGrabs(workspace, top, placedAfter);
}

// Just beyond the screen's nearer side, where the player pans to it.
void MoveBeyondTheNearerSide(const Workspace& workspace, Window& top, const Rect& header) {
    const engine::RectTransform& space = workspace.container;
    const Rect screen{space.ToLocal(Vec2(0)), space.ToLocal(ScreenSize())};
    const float gap = MarginIn(workspace, GAP);
    MoveChainBy(top, {header.Center().x < screen.Center().x ? screen.min.x - gap - header.max.x
                                                            : screen.max.x + gap - header.min.x,
                      0});
}

} // namespace

void PlaceClearOrMinimized(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                           Crowded crowded, std::span<Window* const> placedAfter, FoldedHeaderRoom folded) {
    if (PlaceClear(top, room, sights))
        return;
    MinimizeForRoom(top, room, crowded);
    if (PlaceHeadersLeavingTheSights(workspace, top, room, sights, crowded, placedAfter, folded))
        return;
    // The headers of the links below, laid out under the top's, stay in view with it.
    engine::UpdateLayoutsNow();
    const Rect header = ChainRect(top);
    const Rect wholeRoom = RoomInViewFor(workspace, header);
    if (PlaceOverNothing(workspace, top, header, wholeRoom, sights))
        return;
    if (crowded == Crowded::BesideTheView)
        MoveBeyondTheNearerSide(workspace, top, header);
    else
        CoverFewestSights(workspace, top, header, wholeRoom, sights, crowded, placedAfter);
}

} // namespace placement

bool MoveClearWithin(Workspace& workspace, Window& window, const Rect& room) {
    return PlaceClear(window, room, SightsAround(workspace, window));
}

void PlaceNewWindow(Workspace& workspace, Window& window, std::span<Window* const> placedAfter,
                    FoldedHeaderRoom folded) {
    const Rect room = RoomInView(workspace);
    const Sights sights = NewWindowSights(workspace, window, placedAfter);
    const bool wasMinimized = window.IsMinimized();
    window.placedByPlayer = false;
    PlaceClearOrMinimized(workspace, window, room, sights, Crowded::InFront, placedAfter, folded);
    if (!wasMinimized && window.IsMinimized())
        window.foldedForRoom = true;
}

} // namespace qeld
