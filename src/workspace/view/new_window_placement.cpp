#include "engine/canvas/layout/layout.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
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

Sights NewWindowSights(const Workspace& workspace, const Window& window,
                       std::span<Window* const> placedAfter) {
    Sights sights = SightsAround(workspace, window);
    for (const Window* later : placedAfter) {
        std::erase(sights.kept, TitleBarOf(*later));
        std::erase_if(sights.spared,
                      [&](const Spared& spared) { return spared.rect == WindowContainerRect(*later); });
    }
    // It has no error of its own yet, and leaves the others' readable.
    const engine::RectTransform& space = workspace.container;
    for (const Rect& message : ErrorMessagesOnScreen(workspace))
        sights.kept.push_back({space.ToLocal(message.min), space.ToLocal(message.max)});
    return RunningBarKept(workspace, std::move(sights));
}

bool PlaceHeadersClear(Workspace& workspace, Window& top, const Rect& room, const Sights& sights) {
    // As wide as the window was, and then narrower.
    for (const Gives gives : {Gives::Size, Gives::HeaderWidth}) {
        if (PlaceClear(top, room, sights, gives))
            return true;
        // Closer to the drone's picture, where it bobs, and then to the picture itself.
        for (const Sights& closer : CloserToTheDrone(workspace, sights)) {
            if (PlaceClear(top, HeaderRoom(workspace), BarsKept(workspace, closer), gives))
                return true;
        }
    }
    // Between title bars that leave it no room with the usual gap, it lies a hair from them, and where they
    // leave it less than that, up against them, out to the screen's very edge at the last, rather than over
    // one of them.
    Sights tight = BarsKept(workspace, CloserToTheDrone(workspace, sights).back());
    for (const float gap : {HAIR, 0.0f}) {
        tight.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), tight, Gives::HeaderWidth))
            return true;
    }
    if (PlaceClear(top, HeaderRoomToTheEdges(workspace), tight, Gives::HeaderWidth))
        return true;
    // Where the title bars stand a shade less than a header's height apart, it lies between them, over no
    // more of either than the half pixel that no one sees.
    const engine::RectTransform& space = workspace.container;
    const Vec2 halfPixel = glm::abs(space.ToLocal(Vec2(0.5f)) - space.ToLocal(Vec2(0)));
    Sights shaded = tight;
    for (Rect& kept : shaded.kept) {
        if (kept.Width() > 2 * halfPixel.x && kept.Height() > 2 * halfPixel.y)
            kept = {kept.min + halfPixel, kept.max - halfPixel};
    }
    if (PlaceClear(top, HeaderRoom(workspace), shaded, Gives::HeaderWidth))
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

void PlaceClearOrMinimized(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                           Crowded crowded) {
    if (PlaceClear(top, room, sights))
        return;
    // A new window that the player unfolds opens no larger than the room that it found.
    if (crowded == Crowded::CoverLeast && !top.DockedChild() && !top.IsMinimized())
        ShrinkInto(top, room.Size());
    MinimizeChain(top, room.Width());
    if (PlaceHeadersClear(workspace, top, room, sights))
        return;
    const std::optional<Rect> sight = DroneSight(workspace);
    // A header that the player must reach hides the drone, which the player finds again by moving the view,
    // before another's title bar.
    if (Sights titleBars = BarsKept(workspace, sights); sight && crowded == Crowded::CoverLeast) {
        std::erase(titleBars.kept, *sight);
        titleBars.spared.push_back({*sight});
        for (const float gap : {GAP, HAIR}) {
            titleBars.gap = gap;
            if (PlaceClear(top, HeaderRoom(workspace), titleBars, Gives::HeaderWidth))
                return;
        }
    }
    // The headers of the links below, laid out under the top's, stay in view with it.
    engine::UpdateLayoutsNow();
    const Rect header = ChainRect(top);
    // One wider or taller than the margins leave, as a header folded across a phone zoomed in is, goes out
    // to the screen's edges there, rather than past them.
    Rect wholeRoom = RoomInView(workspace);
    const Rect edges = HeaderRoom(workspace);
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (header.Size()[axis] > wholeRoom.Size()[axis]) {
            wholeRoom.min[axis] = std::min(wholeRoom.min[axis], edges.min[axis]);
            wholeRoom.max[axis] = std::max(wholeRoom.max[axis], edges.max[axis]);
        }
    }
    // From the top left corner, which a chain taller than the room keeps in it.
    const auto moveTo = [&](const Rect& place) {
        MoveChainBy(top, Vec2(place.min.x, place.max.y) - Vec2(header.min.x, header.max.y));
    };
    std::vector<Rect> everything = OthersThan(workspace, top).windows;
    everything.insert(everything.end(), sights.kept.begin(), sights.kept.end());
    if (const Place free = LeastCoveringPlace(wholeRoom, header, everything); free.covered == 0)
        return moveTo(free.rect);
    if (crowded == Crowded::CoverLeast)
        return moveTo(LeastCoveringPlace(wholeRoom, header, sights.kept).rect);
    const engine::RectTransform& space = workspace.container;
    const Rect screen{space.ToLocal(Vec2(0)), space.ToLocal(ScreenSize())};
    const float gap = MarginIn(workspace, GAP);
    MoveChainBy(top, {header.Center().x < screen.Center().x ? screen.min.x - gap - header.max.x
                                                            : screen.max.x + gap - header.min.x,
                      0});
}

} // namespace placement

bool MoveClearWithin(Workspace& workspace, Window& window, const Rect& room) {
    return PlaceClear(window, room, SightsAround(workspace, window));
}

void PlaceNewWindow(Workspace& workspace, Window& window, std::span<Window* const> placedAfter) {
    const Rect room = RoomInView(workspace);
    const Sights sights = NewWindowSights(workspace, window, placedAfter);
    const bool wasMinimized = window.IsMinimized();
    window.placedByPlayer = false;
    PlaceClearOrMinimized(workspace, window, room, sights);
    if (!wasMinimized && window.IsMinimized())
        window.foldedForRoom = true;
}

} // namespace qeld
