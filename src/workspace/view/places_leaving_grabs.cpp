#include "workspace/view/places_leaving_grabs.h"

#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {
namespace placement {

namespace {

// Which end of a title bar behind the chain keeps a grab.
enum class GrabAt {
    Left,
    Right,
};

// The first grab of the title bar from that end on what the screen shows of it, beside the bars and the
// chains drawn in front of it but that of `skipped`; none where it has none.
std::optional<Rect> GrabFrom(const Workspace& workspace, const Window& link, const DrawnAt& drawn, GrabAt end,
                             const Window* skipped = nullptr) {
    const Reach reach(workspace);
    const Rect titleBar = TitleBarOf(link);
    const std::optional<Rect> shown = reach.Shown(titleBar);
    if (!shown)
        return std::nullopt;
    const auto seen = [&](const Rect& rect) {
        return end == GrabAt::Left ? rect : Rect{{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
    };
    std::vector<Rect> over = BarsOverWindows(workspace);
    const int place = DrawnPlace(drawn, ChainTop(link));
    for (const auto& [other, at] : drawn) {
        if (other != skipped && at > place && IsPlaced(*other))
            over.push_back(ChainRect(*other));
    }
    for (Rect& rect : over)
        rect = seen(rect);
    const std::optional<Rect> grab = GrabOf(seen(titleBar), seen(*shown), over, reach.pixel);
    return grab ? std::optional(seen(*grab)) : std::nullopt;
}

bool HasAGrabBeside(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                    const Window* skipped = nullptr) {
    return GrabFrom(workspace, link, drawn, GrabAt::Left, skipped) ||
           GrabFrom(workspace, link, drawn, GrabAt::Right, skipped);
}

// Whether the title bar of each link of the chain has a grab beside the others.
bool EachLinkHasAGrabBeside(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!HasAGrabBeside(workspace, *link, drawn))
            return false;
    }
    return true;
}

// The windows `standing` in chains drawn behind that of `top` whose title bars have a grab beside the others.
std::vector<const Window*> GrabbedBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                         std::span<const Window* const> standing) {
    std::vector<const Window*> grabbed;
    for (const Window* window : standing) {
        if (DrawnPlace(drawn, ChainTop(*window)) < DrawnPlace(drawn, top) &&
            HasAGrabBeside(workspace, *window, drawn, &top))
            grabbed.push_back(window);
    }
    return grabbed;
}

// What the chain leaves in sight behind the windows drawn in front of it: the drone, and the grab from that
// end of each title bar behind it that keeps one. A lone window hides nothing of those in front, which lie
// over it wherever it goes behind them, so they weigh nothing against its nearest place; the links hanging
// in a chain would rather lie clear of them, where a finger finds their title bars.
Sights GrabsLeftBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                       std::span<const Window* const> grabbed, GrabAt end) {
    Sights around = SightsAround(workspace, top, true, false);
    if (!top.DockedChild()) {
        const std::vector<Rect> front = LinksInFrontOf(top, drawn);
        std::erase_if(around.spared, [&](const Spared& spared) {
            return std::ranges::find(front, spared.rect) != front.end();
        });
    }
    Sights sights = OnTheScreen(workspace, std::move(around));
    for (const Window* link : grabbed) {
        if (const std::optional<Rect> grab = GrabFrom(workspace, *link, drawn, end, &top))
            sights.kept.push_back(*grab);
    }
    return sights;
}

// The rooms in which "main" alone hangs in front: its title bar may lie against the screen's bottom edge, the
// body below it past the edge, and then on past the right edge as far as leaves its run buttons on the
// screen.
std::array<Rect, 2> HungToMainsTitleBar(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMainIn(workspace, top);
    Rect hung = RoomInView(workspace);
    hung.min.y = ScreenIn(workspace).min.y - (TitleBarOf(main ? *main : top).min.y - ChainRect(top).min.y);
    return {hung, PastTheRightEdge(workspace, top, hung)};
}

// The room reaching past the screen's right edge as far as leaves on the screen the run buttons of every
// code window in the chain, each from the start of its title bar, with the gap beside them; then that room
// reaching down as far as leaves the title bar of the chain's last link in sight.
std::array<Rect, 2> HungToTheLastLinksTitleBar(const Workspace& workspace, const Window& top) {
    const Rect chain = ChainRect(top);
    std::optional<float> reach;
    const Window* last = &top;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (const std::optional<float> buttons = RunButtonsReach(workspace, *link))
            reach = std::max(reach.value_or(0.0f), TitleBarOf(*link).min.x - chain.min.x + *buttons);
        last = link;
    }
    const Rect room = RoomInView(workspace);
    Rect past = room;
    if (reach)
        past.max.x = std::max(room.max.x,
                              ScreenIn(workspace).max.x - *reach - MarginIn(workspace, GAP) + chain.Width());
    Rect down = past;
    down.min.y = LowestInSight(workspace, chain) - (TitleBarOf(*last).min.y - chain.min.y);
    return {past, down};
}

// What lies past the screen costs more than any window's body or the farm that the chain covers instead.
constexpr float PAST_THE_SCREEN_WEIGHT = 5;

const Window& LastLink(const Window& top) {
    const Window* last = &top;
    while (last->DockedChild())
        last = last->DockedChild();
    return *last;
}

// The windows drawn as `drawn` has them, but only those `standing` and the chain of `top`.
DrawnAt StandingAndItsChain(const DrawnAt& drawn, const Window& top,
                            std::span<const Window* const> standing) {
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(standing, *at.first);
    });
    return standsDrawn;
}

// Where the room holds no place for the chain, it hangs past the screen's bottom edge with its title bar on
// the screen, as one taller than the room does, and shows as much of itself as the sights leave room for.
Rect RoomHungPastTheBottomEdge(const Workspace& workspace, const Window& top, const Rect& room) {
    Rect hung = room;
    if (room.min.y <= SafeRoom(workspace).min.y)
        hung.min.y = ScreenIn(workspace).min.y;
    hung.min.y -= TitleBarOf(LastLink(top)).min.y - ChainRect(top).min.y;
    return hung;
}

// How a room's sights are seen: as they are, or with what of the room hangs past the screen's bottom edge
// costing more than what the chain covers on the screen.
enum class Seen {
    AsTheyAre,
    HungPast,
};

// The search of `PlaceLeavingGrabsBehind` for one chain, from the room out past the screen's edges. A search
// tries a place from each end of the title bars behind it that keep a grab and takes the nearer; one that
// finds none leaves the chain where it came.
class BehindLeavingGrabs {
public:
    BehindLeavingGrabs(Workspace& workspace, Window& top, const DrawnAt& drawn,
                       std::span<const Window* const> standing, const Window& kept, DroneLeft drone,
                       TitleBarLeft clear, bool mayGoAlong)
        : workspace(workspace),
          top(top),
          drawn(drawn),
          kept(kept),
          drone(drone),
          clear(clear),
          mayGoAlong(mayGoAlong),
          came(ChainRect(top)),
          grabbed(GrabbedBehind(workspace, top, drawn, standing)),
          // Where only the row of its run buttons must lie clear, the windows that came in with it make way
          // for it after all, and only those that stand count.
          standsDrawn(StandingAndItsChain(drawn, top, standing)),
          front(clear == TitleBarLeft::Whole ? InFrontOf(top, drawn) : InFrontOf(top, standsDrawn)),
          room(RoomInView(workspace)),
          screen(ScreenIn(workspace)),
          hung(RoomHungPastTheBottomEdge(workspace, top, room)),
          droneSight(DroneSight(workspace)) {}

    bool InTheRoom() { return Nearest(room, Seen::AsTheyAre); }

    // Out past the margins beside the bars, with the usual gap from what it leaves in sight, else a hair's,
    // else none, before it hangs: a place whole on the screen comes before one that runs on over a bar below
    // the room.
    bool OutBesideTheBars() {
        for (const float gap : {GAP, HAIR, 0.0f}) {
            if (BesideTheBars(gap))
                return true;
        }
        return false;
    }

    bool HungPastTheBottomEdge() { return Nearest(hung, Seen::HungPast); }

    // One wider than the room keeps the edges that it reaches past and goes only up or down.
    bool UpOrDownInItsColumn() {
        return WiderThanTheRoom(top, room) &&
               (NearestInItsColumn(room, Seen::AsTheyAre) || NearestInItsColumn(hung, Seen::HungPast));
    }

    // Along the screen, it keeps the edges that it reaches past, and may go as far as those that it does not.
    bool AlongTheScreen() {
        return mayGoAlong && WiderThanTheRoom(top, room) &&
               (NearestAlongTheScreen(room, Seen::AsTheyAre) || NearestAlongTheScreen(hung, Seen::HungPast));
    }

    // Up in the strip beside the counters' items and the buttons, with the usual gap from what it leaves in
    // sight, else a hair's, else none.
    bool UpInTheStrip() {
        for (const float gap : {GAP, HAIR, 0.0f}) {
            if (UpInTheStrip(gap))
                return true;
        }
        return false;
    }

    bool PastTheScreensRightEdge() {
        return Nearest(PastTheRightEdge(workspace, top, room), Seen::AsTheyAre) ||
               Nearest(PastTheRightEdge(workspace, top, hung), Seen::HungPast);
    }

private:
    // The part of its title bar that the windows in front must leave clear: all of it, or the row of its run
    // buttons.
    Rect ClearPart() const {
        const std::optional<Rect> row =
            clear == TitleBarLeft::ItsRunButtons ? RunButtonsRow(workspace, kept) : std::nullopt;
        return row.value_or(TitleBarOf(kept));
    }

    bool PartClear() const {
        return std::ranges::none_of(front, [&](const Rect& other) { return other.Overlaps(ClearPart()); });
    }

    // Whether where it stands now leaves the title bars what `clear` asks, and each title bar behind it that
    // kept a grab one still. Along the screen, the other links' title bars need only a grab beside the
    // windows in front.
    bool LeavesTheirGrabs() const {
        return (clear == TitleBarLeft::ItsRunButtons
                    ? PartClear() && EachLinkHasAGrabBeside(workspace, top, standsDrawn)
                : goingAlong ? PartClear() && EachLinkHasAGrabBeside(workspace, top, drawn)
                             : !TitleBarUnderAWindowInFront(top, drawn)) &&
               std::ranges::all_of(
                   grabbed, [&](const Window* link) { return HasAGrabBeside(workspace, *link, drawn); });
    }

    void BackWhereItCame() { MoveChainBy(top, came.min - ChainRect(top).min); }

    // Of the places in the room that leave a grab at either end of each, the nearest.
    template <typename SightsOf>
    bool NearestWith(const Rect& in, const SightsOf& sightsOf) {
        std::optional<Vec2> best;
        for (const GrabAt end : {GrabAt::Left, GrabAt::Right}) {
            const bool placed = PlaceTitleBarPartClearOfTheFront(
                                    top, in, sightsOf(GrabsLeftBehind(workspace, top, drawn, grabbed, end)),
                                    front, ClearPart()) &&
                                LeavesTheirGrabs();
            const Vec2 move = ChainRect(top).min - came.min;
            if (placed && (!best || glm::length(move) < glm::length(*best)))
                best = move;
            BackWhereItCame();
        }
        if (best)
            MoveChainBy(top, *best);
        return best.has_value();
    }

    bool Nearest(const Rect& in, Seen seen) {
        return NearestWith(in, [&](Sights sights) {
            return seen == Seen::HungPast ? HungPast(std::move(sights)) : AsTheyAre(std::move(sights));
        });
    }

    // The drone's sight, whole or as the screen shows it, taken out of those kept; how many were.
    std::size_t TakeOutTheDrone(Sights& sights) const {
        const Rect shown = droneSight->Intersection(ScreenIn(workspace));
        return std::erase_if(sights.kept,
                             [&](const Rect& sight) { return sight == *droneSight || sight == shown; });
    }

    // The sights with the drone kept as `drone` asks.
    Sights AsTheyAre(Sights sights) const {
        if (!droneSight)
            return sights;
        if (drone == DroneLeft::AsMuchAsItCan) {
            // The sights hold what the screen shows of it.
            TakeOutTheDrone(sights);
            sights.spared.push_back({*droneSight});
        }
        if (drone == DroneLeft::ItsPicture && TakeOutTheDrone(sights) > 0) {
            const Sights picture = CloserToTheDrone(workspace, Sights{{*droneSight}}).front();
            std::ranges::copy(picture.kept, std::back_inserter(sights.kept));
            std::ranges::copy(picture.besideAlways, std::back_inserter(sights.besideAlways));
        }
        if (drone == DroneLeft::ItsParts && TakeOutTheDrone(sights) > 0) {
            const Sights parts = BesideTheDronesParts(workspace, Sights{{*droneSight}});
            std::ranges::copy(parts.kept, std::back_inserter(sights.kept));
            std::ranges::copy(parts.kept, std::back_inserter(sights.besideAlways));
        }
        return sights;
    }

    Sights HungPast(Sights sights) const {
        sights = AsTheyAre(std::move(sights));
        sights.spared.push_back({{hung.min, {hung.max.x, screen.min.y}}, PAST_THE_SCREEN_WEIGHT});
        return sights;
    }

    bool BesideTheBars(float gap) {
        return NearestWith(HeaderRoom(workspace), [&](const Sights& sights) {
            Sights beside = BarsKept(workspace, AsTheyAre(sights));
            beside.gap = gap;
            return beside;
        });
    }

    Rect ItsColumnIn(Rect in) const {
        in.min.x = came.min.x - HAIR;
        in.max.x = came.max.x + HAIR;
        return in;
    }

    // In its column, only where that leaves its run buttons on the screen: the edge that it reaches past may
    // cut them, and then it goes past the right edge only as far as leaves them there.
    bool NearestInItsColumn(const Rect& in, Seen seen) {
        if (!Nearest(ItsColumnIn(in), seen))
            return false;
        if (RunButtonsOnTheScreen(workspace, kept))
            return true;
        BackWhereItCame();
        return false;
    }

    Rect AlongTheScreenIn(Rect in) const {
        in.min.x = came.min.x < screen.min.x ? came.min.x - HAIR : std::min(came.min.x, screen.min.x);
        in.max.x = came.max.x > screen.max.x ? came.max.x + HAIR : std::max(came.max.x, screen.max.x);
        return in;
    }

    template <typename SightsOf>
    bool NearestAlongTheScreenWith(const Rect& in, const SightsOf& sightsOf) {
        goingAlong = true;
        const bool found = NearestWith(AlongTheScreenIn(in), sightsOf);
        goingAlong = false;
        if (!found || RunButtonsOnTheScreen(workspace, kept))
            return found;
        BackWhereItCame();
        return false;
    }

    bool NearestAlongTheScreen(const Rect& in, Seen seen) {
        return NearestAlongTheScreenWith(in, [&](Sights sights) {
            return seen == Seen::HungPast ? HungPast(std::move(sights)) : AsTheyAre(std::move(sights));
        });
    }

    bool UpInTheStrip(float gap) {
        const RoomUnderTheStrip besideTheItems(workspace);
        const bool along = mayGoAlong && came.Width() > HeaderRoom(workspace).Width();
        const Rect strip = along ? AlongTheScreenIn(HeaderRoom(workspace)) : HeaderRoom(workspace);
        if (came.Height() > strip.Height() || came.Width() > strip.Width())
            return false;
        const auto besideTheItemsSights = [&](const Sights& sights) {
            Sights beside = BarsKept(workspace, AsTheyAre(sights));
            // A column of notices that holds none shows nothing there to keep clear.
            const auto showsNothing = [](const Rect& sight) {
                return sight.Width() <= 0 || sight.Height() <= 0;
            };
            std::erase_if(beside.kept, showsNothing);
            std::erase_if(beside.besideAlways, showsNothing);
            beside.gap = gap;
            return beside;
        };
        if (along)
            return NearestAlongTheScreenWith(strip, besideTheItemsSights);
        // Up there, as along the screen, the title bars of main's links need only a grab beside the windows
        // in front: the strip is where the chain stands whole, and no row of it leaves them all clear.
        goingAlong = mayGoAlong;
        const bool found = NearestWith(strip, besideTheItemsSights);
        goingAlong = false;
        return found;
    }

    Workspace& workspace;
    Window& top;
    const DrawnAt& drawn;
    // The window whose title bar is kept clear: "main" in its chain, else the top.
    const Window& kept;
    DroneLeft drone;
    TitleBarLeft clear;
    bool mayGoAlong;
    Rect came;
    std::vector<const Window*> grabbed;
    DrawnAt standsDrawn;
    std::vector<Rect> front;
    Rect room;
    Rect screen;
    Rect hung;
    std::optional<Rect> droneSight;
    bool goingAlong = false;
};

} // namespace

bool LeftWithoutAGrab(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                      std::span<const Window* const> standing) {
    const Reach reach(workspace);
    if (!Among(standing, link) || !reach.Shown(TitleBarOf(link)))
        return false;
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) { return !Among(standing, *at.first); });
    const Window& top = ChainTop(link);
    return !InFrontOf(top, standsDrawn).empty() &&
           Among(LinksWithoutAGrabInFront(top, standsDrawn, reach.pixel), link);
}

bool PlaceLeavingGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                             std::span<const Window* const> standing, MainWasLeft left, DroneLeft drone,
                             TitleBarLeft clear, BehindFor chain) {
    const Window* main = chain != BehindFor::ALoneWindow ? OpenMainIn(workspace, top) : nullptr;
    const bool mayGoAlong = chain == BehindFor::MainsChainAlongTheScreen && main && top.DockedChild();
    if (top.DockedChild() && !main)
        return false;
    const Window& kept = main ? *main : top;
    const bool cameWithItsRunButtonsCut = !RunButtonsOnTheScreen(workspace, kept);
    BehindLeavingGrabs behind(workspace, top, drawn, standing, kept, drone, clear, mayGoAlong);
    if (behind.InTheRoom() || behind.OutBesideTheBars() || behind.HungPastTheBottomEdge() ||
        behind.UpOrDownInItsColumn() || behind.AlongTheScreen())
        return true;
    // Main's chain that only the strip of counters keeps from standing whole on the screen behind the others
    // stands up in the strip before it goes past the right edge or folds: the window that the player types
    // into stays open where the screen holds it.
    if (main && behind.UpInTheStrip())
        return true;
    // Where the player left it past the screen's right edge, where it came with an edge cutting its run
    // buttons, or where only the row of them finds room, it may hang there, the start of its title bar with
    // its run buttons on the screen.
    return (left == MainWasLeft::PastTheRightEdge || cameWithItsRunButtonsCut ||
            clear == TitleBarLeft::ItsRunButtons) &&
           behind.PastTheScreensRightEdge();
}

bool PlaceInFrontLeavingGrabs(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                              InFrontReach reach) {
    const bool keepsItsSize = reach == InFrontReach::MainsTitleBar;
    const Rect came = ChainRect(top);
    const std::array<Rect, 2> rooms =
        keepsItsSize ? HungToMainsTitleBar(workspace, top) : HungToTheLastLinksTitleBar(workspace, top);
    // "main" keeps its size, and its title bar stays in reach with its run buttons; of a chain whose title
    // bars the screen is too short to show at once, the top's and main's alone.
    const Window* main = OpenMainIn(workspace, top);
    const bool tooShort = TitleBarsOf(top).Height() > ScreenIn(workspace).Height();
    const Rect sought = tooShort ? TitleBarOf(top) : TitleBarsOf(top);
    const auto inReach = [&] {
        const Reach screen(workspace);
        return tooShort ? screen.Takes(TitleBarOf(top)) && (!main || screen.Takes(TitleBarOf(*main)))
                        : InReach(workspace, top, WhatIsCut::TheTitleBar);
    };
    const auto placeIn = [&](const Rect& room, const Sights& sights) {
        if (!keepsItsSize)
            return PlaceClear(top, room, sights);
        return PlaceTitleBarPartClearOfTheFront(top, room, sights, {}, sought) && inReach() &&
               BarsOverTitleBars(workspace, top).empty() &&
               RunButtonsOnTheScreen(workspace, main ? *main : top);
    };
    for (const bool droneKept : {true, false}) {
        if (!droneKept && !keepsItsSize)
            return false;
        for (const Rect& room : rooms) {
            std::optional<Vec2> best;
            for (const End end : {End::Left, End::Right, End::Outer}) {
                Sights sights = GrabsKept(workspace, top, drawn, end, MainsKept::AGrab, RunButtons::OfEach);
                if (!droneKept)
                    sights = DroneSpared(workspace, sights);
                const bool placed = placeIn(room, sights);
                // The chain takes the first end whose grabs leave it a place; "main", the nearest.
                if (placed && !keepsItsSize)
                    return true;
                const Vec2 move = ChainRect(top).min - came.min;
                if (placed && (!best || glm::length(move) < glm::length(*best)))
                    best = move;
                MoveChainBy(top, came.min - ChainRect(top).min);
            }
            if (best) {
                MoveChainBy(top, *best);
                return true;
            }
        }
    }
    return false;
}

} // namespace placement
} // namespace qeld
