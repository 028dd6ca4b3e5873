#include "workspace/view/places_leaving_grabs.h"

#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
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
// end of each title bar behind it that keeps one.
Sights GrabsLeftBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                       std::span<const Window* const> grabbed, GrabAt end) {
    Sights sights = OnTheScreen(workspace, SightsAround(workspace, top, true, false));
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
    constexpr float PAST_THE_SCREEN_WEIGHT = 5;
    const Window* main = chain != BehindFor::ALoneWindow ? OpenMainIn(workspace, top) : nullptr;
    const bool mayGoAlong = chain == BehindFor::MainsChainAlongTheScreen && main && top.DockedChild();
    if (top.DockedChild() && !main)
        return false;
    const Window& kept = main ? *main : top;
    const Window* last = &top;
    while (last->DockedChild())
        last = last->DockedChild();
    const Rect came = ChainRect(top);
    const bool cameWithItsRunButtonsCut = !RunButtonsOnTheScreen(workspace, kept);
    const std::vector<const Window*> grabbed = GrabbedBehind(workspace, top, drawn, standing);
    // Where only the row of its run buttons must lie clear, the windows that came in with it make way for it
    // after all, and only those that stand count.
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(standing, *at.first);
    });
    const std::vector<Rect> front =
        clear == TitleBarLeft::Whole ? InFrontOf(top, drawn) : InFrontOf(top, standsDrawn);
    // Where the room holds no such place, it hangs past the screen's bottom edge with its title bar on the
    // screen, as one taller than the room does, and shows as much of itself as the sights leave room for.
    const Rect room = RoomInView(workspace);
    const Rect screen = ScreenIn(workspace);
    Rect hung = room;
    if (room.min.y <= SafeRoom(workspace).min.y)
        hung.min.y = screen.min.y;
    hung.min.y -= TitleBarOf(*last).min.y - came.min.y;
    // The part of its title bar that the windows in front must leave clear: all of it, or the row of its run
    // buttons.
    const auto clearPart = [&] {
        const std::optional<Rect> row =
            clear == TitleBarLeft::ItsRunButtons ? RunButtonsRow(workspace, kept) : std::nullopt;
        return row.value_or(TitleBarOf(kept));
    };
    const auto partClear = [&] {
        return std::ranges::none_of(front, [&](const Rect& other) { return other.Overlaps(clearPart()); });
    };
    // Along the screen, the other links' title bars need only a grab beside the windows in front.
    bool goingAlong = false;
    // Of the places that leave a grab at either end of each, the nearest.
    const auto nearest = [&](const Rect& in, const auto& sightsOf) {
        std::optional<Vec2> best;
        for (const GrabAt end : {GrabAt::Left, GrabAt::Right}) {
            const bool placed = PlaceTitleBarPartClearOfTheFront(
                                    top, in, sightsOf(GrabsLeftBehind(workspace, top, drawn, grabbed, end)),
                                    front, clearPart()) &&
                                (clear == TitleBarLeft::ItsRunButtons
                                     ? partClear() && EachLinkHasAGrabBeside(workspace, top, standsDrawn)
                                 : goingAlong ? partClear() && EachLinkHasAGrabBeside(workspace, top, drawn)
                                              : !TitleBarUnderAWindowInFront(top, drawn)) &&
                                std::ranges::all_of(grabbed, [&](const Window* link) {
                                    return HasAGrabBeside(workspace, *link, drawn);
                                });
            const Vec2 move = ChainRect(top).min - came.min;
            if (placed && (!best || glm::length(move) < glm::length(*best)))
                best = move;
            MoveChainBy(top, came.min - ChainRect(top).min);
        }
        if (best)
            MoveChainBy(top, *best);
        return best.has_value();
    };
    const std::optional<Rect> droneSight = DroneSight(workspace);
    const auto asTheyAre = [&](Sights sights) {
        if (drone == DroneLeft::AsMuchAsItCan && droneSight) {
            // The sights hold what the screen shows of it.
            const Rect shown = droneSight->Intersection(ScreenIn(workspace));
            std::erase_if(sights.kept,
                          [&](const Rect& kept) { return kept == *droneSight || kept == shown; });
            sights.spared.push_back({*droneSight});
        }
        if (drone == DroneLeft::ItsPicture && droneSight) {
            const Rect shown = droneSight->Intersection(ScreenIn(workspace));
            if (std::erase_if(sights.kept,
                              [&](const Rect& kept) { return kept == *droneSight || kept == shown; }) > 0) {
                const Sights picture = CloserToTheDrone(workspace, Sights{{*droneSight}}).front();
                std::ranges::copy(picture.kept, std::back_inserter(sights.kept));
                std::ranges::copy(picture.besideAlways, std::back_inserter(sights.besideAlways));
            }
        }
        if (drone == DroneLeft::ItsParts && droneSight) {
            const Rect shown = droneSight->Intersection(ScreenIn(workspace));
            if (std::erase_if(sights.kept,
                              [&](const Rect& kept) { return kept == *droneSight || kept == shown; }) > 0) {
                const Sights parts = BesideTheDronesParts(workspace, Sights{{*droneSight}});
                std::ranges::copy(parts.kept, std::back_inserter(sights.kept));
                std::ranges::copy(parts.kept, std::back_inserter(sights.besideAlways));
            }
        }
        return sights;
    };
    const auto hungPast = [&](Sights sights) {
        sights = asTheyAre(sights);
        sights.spared.push_back({{hung.min, {hung.max.x, screen.min.y}}, PAST_THE_SCREEN_WEIGHT});
        return sights;
    };
    // One wider than the room keeps the edges that it reaches past and goes only up or down.
    const auto inItsColumn = [&](Rect in) {
        in.min.x = came.min.x - HAIR;
        in.max.x = came.max.x + HAIR;
        return in;
    };
    // Out past the margins beside the bars, with the usual gap from what it leaves in sight, else a hair's,
    // else none, before it hangs: a place whole on the screen comes before one that runs on over a bar below
    // the room.
    const auto besideTheBars = [&](float gap) {
        return nearest(HeaderRoom(workspace), [&](const Sights& sights) {
            Sights beside = BarsKept(workspace, asTheyAre(sights));
            beside.gap = gap;
            return beside;
        });
    };
    // In its column, only where that leaves its run buttons on the screen: the edge that it reaches past may
    // cut them, and then it goes past the right edge only as far as leaves them there.
    const auto nearestInItsColumn = [&](const Rect& in, const auto& sightsOf) {
        if (!nearest(inItsColumn(in), sightsOf))
            return false;
        if (RunButtonsOnTheScreen(workspace, kept))
            return true;
        MoveChainBy(top, came.min - ChainRect(top).min);
        return false;
    };
    // Along the screen, it keeps the edges that it reaches past, and may go as far as those that it does not.
    const auto alongTheScreen = [&](Rect in) {
        in.min.x = came.min.x < screen.min.x ? came.min.x - HAIR : std::min(came.min.x, screen.min.x);
        in.max.x = came.max.x > screen.max.x ? came.max.x + HAIR : std::max(came.max.x, screen.max.x);
        return in;
    };
    const auto nearestAlongTheScreen = [&](const Rect& in, const auto& sightsOf) {
        goingAlong = true;
        const bool found = nearest(alongTheScreen(in), sightsOf);
        goingAlong = false;
        if (!found || RunButtonsOnTheScreen(workspace, kept))
            return found;
        MoveChainBy(top, came.min - ChainRect(top).min);
        return false;
    };
    if (nearest(room, asTheyAre) || besideTheBars(GAP) || besideTheBars(HAIR) || besideTheBars(0) ||
        nearest(hung, hungPast) ||
        (WiderThanTheRoom(top, room) &&
         (nearestInItsColumn(room, asTheyAre) || nearestInItsColumn(hung, hungPast))) ||
        (mayGoAlong && WiderThanTheRoom(top, room) &&
         (nearestAlongTheScreen(room, asTheyAre) || nearestAlongTheScreen(hung, hungPast))))
        return true;
    // Main's chain that only the strip of counters keeps from standing whole on the screen behind the others
    // stands up in the strip beside the counters' items and the buttons, with the usual gap from what it
    // leaves in sight, else a hair's, else none, before it goes past the right edge or folds: the window that
    // the player types into stays open where the screen holds it.
    const auto upInTheStrip = [&](float gap) {
        const RoomUnderTheStrip besideTheItems(workspace);
        const bool along = mayGoAlong && came.Width() > HeaderRoom(workspace).Width();
        const Rect strip = along ? alongTheScreen(HeaderRoom(workspace)) : HeaderRoom(workspace);
        if (came.Height() > strip.Height() || came.Width() > strip.Width())
            return false;
        const auto besideTheItemsSights = [&](const Sights& sights) {
            Sights beside = BarsKept(workspace, asTheyAre(sights));
            // A column of notices that holds none shows nothing there to keep clear.
            const auto showsNothing = [](const Rect& kept) {
                return kept.Width() <= 0 || kept.Height() <= 0;
            };
            std::erase_if(beside.kept, showsNothing);
            std::erase_if(beside.besideAlways, showsNothing);
            beside.gap = gap;
            return beside;
        };
        return along ? nearestAlongTheScreen(strip, besideTheItemsSights)
                     : nearest(strip, besideTheItemsSights);
    };
    if (main && (upInTheStrip(GAP) || upInTheStrip(HAIR) || upInTheStrip(0)))
        return true;
    // Where the player left it past the screen's right edge, where it came with an edge cutting its run
    // buttons, or where only the row of them finds room, it may hang there, the start of its title bar with
    // its run buttons on the screen.
    return (left == MainWasLeft::PastTheRightEdge || cameWithItsRunButtonsCut ||
            clear == TitleBarLeft::ItsRunButtons) &&
           (nearest(PastTheRightEdge(workspace, top, room), asTheyAre) ||
            nearest(PastTheRightEdge(workspace, top, hung), hungPast));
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
