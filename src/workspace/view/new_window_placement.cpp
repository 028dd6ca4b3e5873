#include "engine/canvas/layout/layout.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <iterator>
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

namespace {

// So many pixels of the screen, across and along, in the workspace's units.
Vec2 ShadeOf(const Workspace& workspace, float pixels) {
    const engine::RectTransform& space = workspace.container;
    return glm::abs(space.ToLocal(Vec2(pixels)) - space.ToLocal(Vec2(0)));
}

// What it keeps in sight less a shade along each edge, in pixels of the screen, that no one sees it lie over.
Sights ShadedBy(const Workspace& workspace, float pixels, Sights sights) {
    const Vec2 shade = ShadeOf(workspace, pixels);
    for (Rect& kept : sights.kept) {
        if (kept.Width() > 2 * shade.x && kept.Height() > 2 * shade.y)
            kept = {kept.min + shade, kept.max - shade};
    }
    return sights;
}

// It has no error of its own yet, and leaves the others' readable, and the running program's bar.
Sights ErrorsAndRunningBarKept(const Workspace& workspace, Sights sights) {
    const engine::RectTransform& space = workspace.container;
    for (const Rect& message : ErrorMessagesOnScreen(workspace))
        sights.kept.push_back({space.ToLocal(message.min), space.ToLocal(message.max)});
    return RunningBarKept(workspace, std::move(sights));
}

// The links of the other chains whose title bars the windows drawn in front of them leave no grab of on the
// screen, and the chains whose run buttons lie under one.
struct LeftInSight {
    std::vector<const Window*> withoutAGrab;
    std::vector<const Window*> runButtonsUnder;
};

// As the windows are drawn now, with the chain of `top` in front of the others or left out, and without the
// windows `placedAfter`, which take places anew after it.
LeftInSight LeftInSightBy(const Workspace& workspace, const Window& top, std::span<Window* const> placedAfter,
                          bool topDrawn) {
    DrawnAt drawn = DrawnNow(workspace);
    std::erase_if(drawn, [&](const auto& chain) {
        return (!topDrawn && chain.first == &top) ||
               std::ranges::find(placedAfter, chain.first) != placedAfter.end();
    });
    LeftInSight left;
    for (const Window* link : WithoutAGrabOnTheScreen(workspace, drawn)) {
        if (&ChainTop(*link) != &top)
            left.withoutAGrab.push_back(link);
    }
    for (const auto& [other, place] : drawn) {
        if (other != &top && IsPlaced(*other) &&
            RunButtonsThemselvesUnderAWindowInFront(workspace, *other, drawn))
            left.runButtonsUnder.push_back(other);
    }
    return left;
}

// Whether a title bar has lost its last grab, or run buttons have come under a window, since `before`.
bool LeavesLess(const LeftInSight& before, const LeftInSight& after) {
    const auto more = [](const std::vector<const Window*>& was, const std::vector<const Window*>& is) {
        return std::ranges::any_of(is, [&](const Window* window) { return !Among(was, *window); });
    };
    return more(before.withoutAGrab, after.withoutAGrab) ||
           more(before.runButtonsUnder, after.runButtonsUnder);
}

// Beside the title bars that an edge of the screen cuts too short for a finger, which have no grab to lose
// either: what it shows of one may lie under the chain.
Sights BesideTitleBarsCutByTheEdge(const Workspace& workspace, const DrawnAt& drawn, Sights sights) {
    const Reach reach(workspace);
    for (const auto& [other, place] : drawn) {
        for (const Window* link = other; link; link = link->DockedChild()) {
            if (const Rect titleBar = TitleBarOf(*link); !reach.Shown(titleBar))
                std::erase(sights.kept, titleBar);
        }
    }
    return sights;
}

// Whether a window in front lies over one of the run buttons by more than the half pixel of the screen that
// no one sees.
bool ButtonsSeenUnder(const Workspace& workspace, std::span<const Rect> front,
                      std::span<const Rect> buttons) {
    const Vec2 shade = ShadeOf(workspace, 0.5f);
    return std::ranges::any_of(buttons, [&](const Rect& button) {
        const Rect seen{button.min + shade, button.max - shade};
        return std::ranges::any_of(front, [&](const Rect& window) { return window.Overlaps(seen); });
    });
}

// How close a header coming to the front lies up against what it leaves in sight.
enum class Snug {
    // A hair from it, and from the screen's edges.
    AHair,
    // Up against it, out to the screen's very edges, and over less of it than an unseen half pixel: where the
    // only row that leaves the run buttons in sight is a shade less tall than the header.
    UpAgainst,
};

// How much of the code windows' run buttons a header coming to the front over them leaves in sight.
enum class ButtonsLeft {
    // The start of each title bar out to the end of its buttons, the title bar's whole height.
    Band,
    // The buttons themselves: the header may lie over the title bar's edge above or below them.
    Buttons,
    // The buttons themselves that the screen shows the middle of: one that its edge cuts past the middle
    // takes no finger, and keeping it may leave no place but over buttons whole on the screen.
    OnTheScreen,
    // Only a grab of main's title bar, as of any other.
    None,
};

// Moves the chain, drawn in front of the others and shown as its headers, to the nearest place that leaves
// what a new window leaves in sight, but of the others' title bars only a grab of each: first with the code
// windows' run buttons in sight too, then with the buttons alone, over the edge of the title bar beside them,
// then the grabs alone, hiding the drone before each. A title bar that the windows in front already leave no
// grab of, or that an edge of the screen cuts too short for one, has none to lose: it may lie under the chain
// before the drone does. Where none of these places is free a hair from what it keeps, it lies up against
// that before it keeps less. Where the screen holds none, a code window's header hangs past the right edge as
// it is, as far as leaves the start of its title bar with its run buttons on the screen. The windows
// `placedAfter` take places anew after it. False, and it stays, where there is none.
bool PlaceHeadersKeepingGrabs(Workspace& workspace, Window& top, std::span<Window* const> placedAfter) {
    DrawnAt drawn = DrawnNow(workspace);
    std::erase_if(drawn, [&](const auto& chain) {
        return chain.first == &top || std::ranges::find(placedAfter, chain.first) != placedAfter.end();
    });
    // Run buttons that a window drawn in front or a bar already lies over, the buttons themselves rather than
    // the edge of the title bar above or below them, leave no more to keep in sight. Of the counters' strip
    // only its items lie over them: beside the items a title bar that a turn laid up under the strip shows
    // its buttons whole, to be tapped.
    const std::vector<Rect> bars = [&] {
        const RoomUnderTheStrip besideTheItems(workspace);
        return FixedControls(workspace, 0);
    }();
    std::vector<Rect> runButtonsUnder;
    std::vector<Rect> buttonsInSight;
    std::vector<Rect> buttonsOnTheScreen;
    const Rect screen = Reach(workspace).screen;
    for (const auto& [other, place] : drawn) {
        std::vector<Rect> front = LinksInFrontOf(*other, drawn);
        front.insert(front.end(), bars.begin(), bars.end());
        for (const Window* link = other; link; link = link->DockedChild()) {
            const std::optional<float> reach = RunButtonsReach(workspace, *link);
            if (!reach)
                continue;
            const Rect titleBar = TitleBarOf(*link);
            const std::vector<Rect> shown = RunButtonsShown(workspace, *link);
            if (ButtonsSeenUnder(workspace, front, shown)) {
                runButtonsUnder.push_back({titleBar.min, {titleBar.min.x + *reach, titleBar.max.y}});
                continue;
            }
            buttonsInSight.insert(buttonsInSight.end(), shown.begin(), shown.end());
            std::ranges::copy_if(shown, std::back_inserter(buttonsOnTheScreen),
                                 [&](const Rect& button) { return screen.Contains(button.Center()); });
        }
    }
    // Those that the others leave free to cover by a grab of their title bars from either end, or from the
    // end toward the nearer side of the screen, and at the last by a grab of each from whichever end the
    // chain leaves it: between two title bars, over the end of one and the other end of the next.
    const auto placedKeeping = [&](ButtonsLeft left, bool droneSpared, bool besideThoseWithout, Snug snug,
                                   bool pastTheEdge = false) {
        return std::ranges::any_of(std::array{End::Outer, End::Left, End::Right, End::Either}, [&](End end) {
            Sights kept = ErrorsAndRunningBarKept(
                workspace, GrabsKept(workspace, top, drawn, end, MainsKept::AGrab,
                                     left == ButtonsLeft::Band ? RunButtons::OfEach : RunButtons::OfMain));
            for (const Rect& under : runButtonsUnder)
                std::erase(kept.kept, under);
            if (left == ButtonsLeft::Buttons)
                kept.kept.insert(kept.kept.end(), buttonsInSight.begin(), buttonsInSight.end());
            if (left == ButtonsLeft::OnTheScreen)
                kept.kept.insert(kept.kept.end(), buttonsOnTheScreen.begin(), buttonsOnTheScreen.end());
            if (besideThoseWithout) {
                kept = BesideTitleBarsLeftWithoutAGrab(workspace, drawn, std::move(kept),
                                                       WithoutAGrabOnTheScreen(workspace, drawn));
                kept = BesideTitleBarsCutByTheEdge(workspace, drawn, std::move(kept));
            }
            Sights tight = BarsKept(workspace, droneSpared ? DroneSpared(workspace, std::move(kept)) : kept);
            if (pastTheEdge) {
                tight.gap = HAIR;
                return PlaceClear(top, PastTheRightEdge(workspace, top, HeaderRoom(workspace)), tight,
                                  Gives::Size);
            }
            if (snug == Snug::UpAgainst) {
                tight.gap = 0;
                // Less than the half pixel, so that the sums' rounding never takes it to a seen one.
                return PlaceClear(top, HeaderRoomToTheEdges(workspace), ShadedBy(workspace, 0.4f, tight),
                                  Gives::HeaderWidth);
            }
            tight.gap = HAIR;
            return PlaceClear(top, HeaderRoom(workspace), tight, Gives::HeaderWidth);
        });
    };
    constexpr std::array MOST_KEPT_FIRST{ButtonsLeft::Band, ButtonsLeft::Buttons, ButtonsLeft::OnTheScreen,
                                         ButtonsLeft::None};
    const bool onTheScreen = std::ranges::any_of(MOST_KEPT_FIRST, [&](ButtonsLeft left) {
        return std::ranges::any_of(std::array{Snug::AHair, Snug::UpAgainst}, [&](Snug snug) {
            return placedKeeping(left, false, false, snug) || placedKeeping(left, false, true, snug) ||
                   placedKeeping(left, true, false, snug) || placedKeeping(left, true, true, snug);
        });
    });
    if (onTheScreen)
        return true;
    // A lone code window's header that the screen holds no place for hangs past the right edge.
    if (!RunButtonsReach(workspace, top) || top.DockedChild())
        return false;
    return std::ranges::any_of(MOST_KEPT_FIRST, [&](ButtonsLeft left) {
        return placedKeeping(left, false, false, Snug::AHair, true) ||
               placedKeeping(left, true, false, Snug::AHair, true);
    });
}

} // namespace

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
    const Sights shaded = ShadedBy(workspace, 0.4f, tight);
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

void PlaceClearOrMinimized(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                           Crowded crowded, std::span<Window* const> placedAfter, FoldedHeaderRoom folded) {
    if (PlaceClear(top, room, sights))
        return;
    // A new window that the player unfolds opens no larger than the room that it found.
    if (crowded != Crowded::BesideTheView && !top.DockedChild() && !top.IsMinimized())
        ShrinkInto(top, room.Size());
    MinimizeChain(top, room.Width());
    if (folded == FoldedHeaderRoom::OverNoOther &&
        PlaceHeadersInFreeRoom(workspace, top, room, sights, placedAfter))
        return;
    if (PlaceHeadersClear(workspace, top, room, sights) ||
        PlaceChainHeadersNarrowed(workspace, top, room, sights))
        return;
    const std::optional<Rect> sight = DroneSight(workspace);
    // A header that the player must reach hides the drone, which the player finds again by moving the view,
    // before another's title bar.
    if (Sights titleBars = BarsKept(workspace, sights); sight && crowded != Crowded::BesideTheView) {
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
    if (crowded != Crowded::BesideTheView) {
        const LeftInSight before = LeftInSightBy(workspace, top, placedAfter, false);
        moveTo(LeastCoveringPlace(wholeRoom, header, sights.kept).rect);
        if (crowded == Crowded::InFront &&
            LeavesLess(before, LeftInSightBy(workspace, top, placedAfter, true)))
            PlaceHeadersKeepingGrabs(workspace, top, placedAfter);
        return;
    }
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
