#include "workspace/view/behind_leaving_grabs.h"

#include "workspace/view/grabs_beside_the_front.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {
namespace placement {

namespace {

// What lies past the screen costs more than any window's body or the farm that the chain covers instead.
constexpr float PAST_THE_SCREEN_WEIGHT = 5;

const Window& LastLink(const Window& top) {
    const Window* last = &top;
    while (last->DockedChild())
        last = last->DockedChild();
    return *last;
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

// A search with the usual gap from what it leaves in sight, else a hair's, else none.
template <typename Search>
bool WithTheGapElseLess(const Search& search) {
    for (const float gap : {GAP, HAIR, 0.0f}) {
        if (search(gap))
            return true;
    }
    return false;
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
          grabbed(StandingGrabbedBehind(workspace, top, drawn, standing)),
          // Where only the row of its run buttons must lie clear, the windows that came in with it make way
          // for it after all, and only those that stand count.
          standsDrawn(StandingDrawn(drawn, standing, &top)),
          front(clear == TitleBarLeft::Whole ? InFrontOf(top, drawn) : InFrontOf(top, standsDrawn)),
          room(RoomInView(workspace)),
          screen(ScreenIn(workspace)),
          hung(RoomHungPastTheBottomEdge(workspace, top, room)),
          droneSight(DroneSight(workspace)) {}

    bool InTheRoom();

    // Out past the margins beside the bars, before it hangs: a place whole on the screen comes before one
    // that runs on over a bar below the room.
    bool OutBesideTheBars();

    bool HungPastTheBottomEdge();

    // One wider than the room keeps the edges that it reaches past and goes only up or down.
    bool UpOrDownInItsColumn();

    // Along the screen, it keeps the edges that it reaches past, and may go as far as those that it does not.
    bool AlongTheScreen();

    // Up in the strip beside the counters' items and the buttons.
    bool UpInTheStrip();

    bool PastTheScreensRightEdge();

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

    // The sights of a room as `seen` has them.
    auto SeenAs(Seen seen) const {
        return [this, seen](Sights sights) {
            return seen == Seen::HungPast ? HungPast(std::move(sights)) : AsTheyAre(std::move(sights));
        };
    }

    // The sights beside the bars, with that gap from what it leaves in sight.
    auto BesideTheBars(float gap) const {
        return [this, gap](const Sights& sights) {
            Sights beside = BarsKept(workspace, AsTheyAre(sights));
            beside.gap = gap;
            return beside;
        };
    }

    // Whether where it stands now leaves the title bars what `clear` asks, and each title bar behind it that
    // kept a grab one still. Going `along` the screen, the other links' title bars need only a grab beside
    // the windows in front.
    bool LeavesTheirGrabs(bool along) const {
        return (clear == TitleBarLeft::ItsRunButtons
                    ? PartClear() && EachLinkHasAGrabBeside(workspace, top, standsDrawn)
                : along ? PartClear() && EachLinkHasAGrabBeside(workspace, top, drawn)
                        : !TitleBarUnderAWindowInFront(top, drawn)) &&
               std::ranges::all_of(
                   grabbed, [&](const Window* link) { return HasAGrabBeside(workspace, *link, drawn); });
    }

    void BackWhereItCame() { MoveChainBy(top, came.min - ChainRect(top).min); }

    // Of the places in the room that leave a grab at either end of each, the nearest.
    template <typename SightsOf>
    bool NearestWith(const Rect& in, const SightsOf& sightsOf, bool along = false) {
        std::optional<Vec2> best;
        for (const GrabAt end : {GrabAt::Left, GrabAt::Right}) {
            const bool placed = PlaceTitleBarPartClearOfTheFront(
                                    top, in, sightsOf(GrabsLeftBehind(workspace, top, drawn, grabbed, end)),
                                    front, ClearPart()) &&
                                LeavesTheirGrabs(along);
            const Vec2 move = ChainRect(top).min - came.min;
            if (placed && (!best || glm::length(move) < glm::length(*best)))
                best = move;
            BackWhereItCame();
        }
        if (best)
            MoveChainBy(top, *best);
        return best.has_value();
    }

    bool Nearest(const Rect& in, Seen seen) { return NearestWith(in, SeenAs(seen)); }

    // Where it found a place, whether that leaves its run buttons on the screen; else it goes back where it
    // came.
    bool KeepsItsRunButtons(bool found) {
        if (!found)
            return false;
        if (RunButtonsOnTheScreen(workspace, kept))
            return true;
        BackWhereItCame();
        return false;
    }

    Rect ItsColumnIn(Rect in) const {
        in.min.x = came.min.x - HAIR;
        in.max.x = came.max.x + HAIR;
        return in;
    }

    // In its column, only where that leaves its run buttons on the screen: the edge that it reaches past may
    // cut them, and then it goes past the right edge only as far as leaves them there.
    bool NearestInItsColumn(const Rect& in, Seen seen) {
        return KeepsItsRunButtons(Nearest(ItsColumnIn(in), seen));
    }

    Rect AlongTheScreenIn(Rect in) const {
        in.min.x = came.min.x < screen.min.x ? came.min.x - HAIR : std::min(came.min.x, screen.min.x);
        in.max.x = came.max.x > screen.max.x ? came.max.x + HAIR : std::max(came.max.x, screen.max.x);
        return in;
    }

    template <typename SightsOf>
    bool NearestAlongTheScreen(const Rect& in, const SightsOf& sightsOf) {
        return KeepsItsRunButtons(NearestWith(AlongTheScreenIn(in), sightsOf, true));
    }

    bool UpInTheStrip(float gap) {
        const RoomUnderTheStrip besideTheItems(workspace);
        const bool along = mayGoAlong && came.Width() > HeaderRoom(workspace).Width();
        const Rect strip = along ? AlongTheScreenIn(HeaderRoom(workspace)) : HeaderRoom(workspace);
        if (came.Height() > strip.Height() || came.Width() > strip.Width())
            return false;
        const auto besideTheItemsSights = [&](const Sights& sights) {
            Sights beside = BesideTheBars(gap)(sights);
            // A column of notices that holds none shows nothing there to keep clear.
            const auto showsNothing = [](const Rect& sight) {
                return sight.Width() <= 0 || sight.Height() <= 0;
            };
            std::erase_if(beside.kept, showsNothing);
            std::erase_if(beside.besideAlways, showsNothing);
            return beside;
        };
        if (along)
            return NearestAlongTheScreen(strip, besideTheItemsSights);
        // Up there, as along the screen, the title bars of main's links need only a grab beside the windows
        // in front: the strip is where the chain stands whole, and no row of it leaves them all clear.
        return NearestWith(strip, besideTheItemsSights, mayGoAlong);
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
};

bool BehindLeavingGrabs::InTheRoom() {
    return Nearest(room, Seen::AsTheyAre);
}

bool BehindLeavingGrabs::OutBesideTheBars() {
    return WithTheGapElseLess(
        [&](float gap) { return NearestWith(HeaderRoom(workspace), BesideTheBars(gap)); });
}

bool BehindLeavingGrabs::HungPastTheBottomEdge() {
    return Nearest(hung, Seen::HungPast);
}

bool BehindLeavingGrabs::UpOrDownInItsColumn() {
    return WiderThanTheRoom(top, room) &&
           (NearestInItsColumn(room, Seen::AsTheyAre) || NearestInItsColumn(hung, Seen::HungPast));
}

bool BehindLeavingGrabs::AlongTheScreen() {
    return mayGoAlong && WiderThanTheRoom(top, room) &&
           (NearestAlongTheScreen(room, SeenAs(Seen::AsTheyAre)) ||
            NearestAlongTheScreen(hung, SeenAs(Seen::HungPast)));
}

bool BehindLeavingGrabs::UpInTheStrip() {
    return WithTheGapElseLess([&](float gap) { return UpInTheStrip(gap); });
}

bool BehindLeavingGrabs::PastTheScreensRightEdge() {
    return Nearest(PastTheRightEdge(workspace, top, room), Seen::AsTheyAre) ||
           Nearest(PastTheRightEdge(workspace, top, hung), Seen::HungPast);
}

} // namespace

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

} // namespace placement
} // namespace qeld
