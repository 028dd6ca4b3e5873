#include "workspace/view/headers_keeping_grabs.h"

#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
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

constexpr std::array MOST_KEPT_FIRST{ButtonsLeft::Band, ButtonsLeft::Buttons, ButtonsLeft::OnTheScreen,
                                     ButtonsLeft::None};

// The chains as they are drawn now, without the windows `placedAfter`, which take places anew after it, and
// without the chain of `top` unless it is `topDrawn`.
DrawnAt DrawnWithout(const Workspace& workspace, const Window& top, std::span<Window* const> placedAfter,
                     bool topDrawn) {
    DrawnAt drawn = DrawnNow(workspace);
    std::erase_if(drawn, [&](const auto& chain) {
        return (!topDrawn && chain.first == &top) ||
               std::ranges::find(placedAfter, chain.first) != placedAfter.end();
    });
    return drawn;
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
    constexpr float UNSEEN_PIXELS = 0.5f;
    const Vec2 shade = ShadeOf(workspace, UNSEEN_PIXELS);
    return std::ranges::any_of(buttons, [&](const Rect& button) {
        const Rect seen{button.min + shade, button.max - shade};
        return std::ranges::any_of(front, [&](const Rect& window) { return window.Overlaps(seen); });
    });
}

// The bars that lie over run buttons. Of the counters' strip only its items lie over them: beside the items a
// title bar that a turn laid up under the strip shows its buttons whole, to be tapped.
std::vector<Rect> BarsOverRunButtons(Workspace& workspace) {
    const RoomUnderTheStrip besideTheItems(workspace);
    return FixedControls(workspace, 0);
}

// The run buttons of the other chains' code windows. Those that a window drawn in front or a bar already lies
// over, the buttons themselves rather than the edge of the title bar above or below them, leave no more to
// keep in sight.
struct RunButtonsOfTheOthers {
    // The start of each title bar out to the end of its buttons, for those under a window or a bar.
    std::vector<Rect> under;
    // The buttons themselves, for the rest.
    std::vector<Rect> inSight;
    // Of those, the ones whose middle is on the screen.
    std::vector<Rect> onTheScreen;
};

void AddRunButtonsOf(const Workspace& workspace, const Window& link, std::span<const Rect> front,
                     const Rect& screen, RunButtonsOfTheOthers& buttons) {
    const std::optional<float> reach = RunButtonsReach(workspace, link);
    if (!reach)
        return;
    const Rect titleBar = TitleBarOf(link);
    const std::vector<Rect> shown = RunButtonsShown(workspace, link);
    if (ButtonsSeenUnder(workspace, front, shown)) {
        buttons.under.push_back({titleBar.min, {titleBar.min.x + *reach, titleBar.max.y}});
        return;
    }
    buttons.inSight.insert(buttons.inSight.end(), shown.begin(), shown.end());
    std::ranges::copy_if(shown, std::back_inserter(buttons.onTheScreen),
                         [&](const Rect& button) { return screen.Contains(button.Center()); });
}

RunButtonsOfTheOthers RunButtonsOf(Workspace& workspace, const DrawnAt& drawn) {
    const std::vector<Rect> bars = BarsOverRunButtons(workspace);
    const Rect screen = Reach(workspace).screen;
    RunButtonsOfTheOthers buttons;
    for (const auto& [other, place] : drawn) {
        std::vector<Rect> front = LinksInFrontOf(*other, drawn);
        front.insert(front.end(), bars.begin(), bars.end());
        for (const Window* link = other; link; link = link->DockedChild())
            AddRunButtonsOf(workspace, *link, front, screen, buttons);
    }
    return buttons;
}

// The search for the chain's place, over what the other chains, as they are drawn, leave it to keep.
class HeadersKeepingGrabs {
public:
    HeadersKeepingGrabs(Workspace& workspace, Window& top, std::span<Window* const> placedAfter)
        : workspace(workspace),
          top(top),
          drawn(DrawnWithout(workspace, top, placedAfter, false)),
          runButtons(RunButtonsOf(workspace, drawn)) {}

    // Most kept first, a hair from it and then up against it; the drone kept and then spared, and each first
    // without and then beside the title bars that have no grab to lose.
    bool PlaceOnTheScreen(ButtonsLeft left) const {
        return std::ranges::any_of(std::array{Snug::AHair, Snug::UpAgainst}, [&](Snug snug) {
            return PlaceKeeping(left, false, false, snug) || PlaceKeeping(left, false, true, snug) ||
                   PlaceKeeping(left, true, false, snug) || PlaceKeeping(left, true, true, snug);
        });
    }

    // A lone code window's header that the screen holds no place for hangs past the right edge.
    bool PlacePastTheRightEdge(ButtonsLeft left) const {
        if (!RunButtonsReach(workspace, top) || top.DockedChild())
            return false;
        return PlacePastTheEdgeKeeping(left, false) || PlacePastTheEdgeKeeping(left, true);
    }

private:
    // A grab of each title bar from either end, or from the end toward the nearer side of the screen, and at
    // the last a grab of each from whichever end the chain leaves it: between two title bars, over the end of
    // one and the other end of the next.
    template <typename PlaceFrom>
    static bool FromAnyEnd(PlaceFrom placeFrom) {
        return std::ranges::any_of(std::array{End::Outer, End::Left, End::Right, End::Either}, placeFrom);
    }

    bool PlaceKeeping(ButtonsLeft left, bool droneSpared, bool besideThoseWithout, Snug snug) const {
        return FromAnyEnd(
            [&](End end) { return PlaceIn(Kept(end, left, droneSpared, besideThoseWithout), snug); });
    }

    bool PlacePastTheEdgeKeeping(ButtonsLeft left, bool droneSpared) const {
        return FromAnyEnd([&](End end) { return PlacePastTheEdge(Kept(end, left, droneSpared, false)); });
    }

    // What the chain leaves in sight with a grab of each other title bar kept from `end`.
    Sights Kept(End end, ButtonsLeft left, bool droneSpared, bool besideThoseWithout) const {
        Sights kept = ErrorsAndRunningBarKept(
            workspace, GrabsKept(workspace, top, drawn, end, MainsKept::AGrab,
                                 left == ButtonsLeft::Band ? RunButtons::OfEach : RunButtons::OfMain));
        for (const Rect& under : runButtons.under)
            std::erase(kept.kept, under);
        if (left == ButtonsLeft::Buttons)
            kept.kept.insert(kept.kept.end(), runButtons.inSight.begin(), runButtons.inSight.end());
        if (left == ButtonsLeft::OnTheScreen)
            kept.kept.insert(kept.kept.end(), runButtons.onTheScreen.begin(), runButtons.onTheScreen.end());
        if (besideThoseWithout) {
            kept = BesideTitleBarsLeftWithoutAGrab(workspace, drawn, std::move(kept),
                                                   WithoutAGrabOnTheScreen(workspace, drawn));
            kept = BesideTitleBarsCutByTheEdge(workspace, drawn, std::move(kept));
        }
        return BarsKept(workspace, droneSpared ? DroneSpared(workspace, std::move(kept)) : std::move(kept));
    }

    bool PlaceIn(Sights tight, Snug snug) const {
        if (snug == Snug::UpAgainst) {
            tight.gap = 0;
            return PlaceClear(top, HeaderRoomToTheEdges(workspace), ShadedBy(workspace, UNSEEN_SHADE, tight),
                              Gives::HeaderWidth);
        }
        tight.gap = HAIR;
        return PlaceClear(top, HeaderRoom(workspace), tight, Gives::HeaderWidth);
    }

    bool PlacePastTheEdge(Sights tight) const {
        tight.gap = HAIR;
        return PlaceClear(top, PastTheRightEdge(workspace, top, HeaderRoom(workspace)), tight, Gives::Size);
    }

    Workspace& workspace;
    Window& top;
    const DrawnAt drawn;
    const RunButtonsOfTheOthers runButtons;
};

} // namespace

LeftInSight placement::LeftInSightBy(const Workspace& workspace, const Window& top,
                                     std::span<Window* const> placedAfter, bool topDrawn) {
    const DrawnAt drawn = DrawnWithout(workspace, top, placedAfter, topDrawn);
    LeftInSight left;
    for (const Window* link : WithoutAGrabOnTheScreen(workspace, drawn)) {
        if (&ChainTop(*link) != &top)
            left.withoutAGrab.push_back(link);
    }
    for (const auto& [other, place] : drawn) {
        if (other == &top || !IsPlaced(*other))
            continue;
        // Link by link: a chain whose top's buttons lie hidden already may still lose those of main docked
        // under it.
        std::ranges::copy(LinksWithRunButtonsUnderAWindowInFront(workspace, *other, drawn),
                          std::back_inserter(left.runButtonsUnder));
    }
    return left;
}

bool placement::LeavesLess(const LeftInSight& before, const LeftInSight& after) {
    const auto more = [](const std::vector<const Window*>& was, const std::vector<const Window*>& is) {
        return std::ranges::any_of(is, [&](const Window* window) { return !Among(was, *window); });
    };
    return more(before.withoutAGrab, after.withoutAGrab) ||
           more(before.runButtonsUnder, after.runButtonsUnder);
}

bool placement::PlaceHeadersKeepingGrabs(Workspace& workspace, Window& top,
                                         std::span<Window* const> placedAfter) {
    const HeadersKeepingGrabs search(workspace, top, placedAfter);
    // The others' run buttons stay in sight, on the screen or else with the header hanging past the right
    // edge, before it lies over any of them.
    constexpr auto BUTTONS_KEPT = std::span(MOST_KEPT_FIRST).first(MOST_KEPT_FIRST.size() - 1);
    static_assert(MOST_KEPT_FIRST.back() == ButtonsLeft::None);
    const auto onTheScreen = [&](ButtonsLeft left) { return search.PlaceOnTheScreen(left); };
    const auto pastTheRightEdge = [&](ButtonsLeft left) { return search.PlacePastTheRightEdge(left); };
    return std::ranges::any_of(BUTTONS_KEPT, onTheScreen) ||
           std::ranges::any_of(BUTTONS_KEPT, pastTheRightEdge) || onTheScreen(ButtonsLeft::None) ||
           pastTheRightEdge(ButtonsLeft::None);
}

} // namespace qeld
