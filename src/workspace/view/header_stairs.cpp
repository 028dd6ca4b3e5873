#include "workspace/view/header_stairs.h"

#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace qeld::placement {

namespace {

// The chain folded to its headers, as wide as the room leaves them and narrower where they must, a hair from
// the others' title bars where the usual gap leaves no room.
bool PlaceHeadersPacked(Workspace& workspace, Window& top, const Rect& room, const Sights& sights) {
    MinimizeChain(top, room.Width());
    Sights tight = BarsKept(workspace, sights);
    tight.gap = HAIR;
    return PlaceClear(top, HeaderRoom(workspace), tight, Gives::HeaderWidth) ||
           PlaceHeadersClear(workspace, top, room, sights) ||
           PlaceClear(top, HeaderRoom(workspace), tight, Gives::ChainHeaderWidth);
}

// A lone header that one coming in after it has come to lie over takes a place again in front, where they
// all stand now, narrower where it must: the place that it took first may have been the only one for the
// later one, which leaves it room elsewhere. Below main's first lines of code where the room leaves that,
// which the player reads and types into; it stays where it finds no place clear of them all.
void RetakeUnderLaterOnes(Workspace& workspace, std::span<Window* const> cameIn, DrawnAt& drawn,
                          std::vector<Window*>& cameToFront) {
    const Rect room = RoomInView(workspace);
    const Window* main = OpenMain(workspace);
    for (auto header = cameIn.begin(); header != cameIn.end(); ++header) {
        Window& mover = **header;
        const auto overIt = [&](const Window* later) {
            return ChainRect(*later).Overlaps(TitleBarOf(mover));
        };
        if (!mover.IsMinimized() || mover.DockedChild() || &mover == FramedChain(workspace) ||
            std::none_of(header + 1, cameIn.end(), overIt))
            continue;
        Window* const self = &mover;
        const StandsHeld held(std::span(&self, 1));
        const DrawnAt drawnBefore = drawn;
        ComeToFront(mover, drawn);
        const Sights clear = SightsBehind(workspace, mover, drawn);
        Sights belowFirstLines = clear;
        if (main) {
            const Rect titleBar = TitleBarOf(*main);
            belowFirstLines.kept.push_back(
                {{titleBar.min.x, titleBar.min.y - titleBar.Height()}, titleBar.max});
        }
        const auto retaken = [&](const Sights& sights) {
            held.PutBack(workspace);
            const Rect chain = ChainRect(mover);
            MoveChainBy(mover, Vec2(room.min.x, room.max.y) - Vec2(chain.min.x, chain.max.y));
            return PlaceHeadersPacked(workspace, mover, room, sights);
        };
        if ((main && retaken(belowFirstLines)) || retaken(clear)) {
            std::erase(cameToFront, &mover);
            cameToFront.push_back(&mover);
            continue;
        }
        held.PutBack(workspace);
        drawn = drawnBefore;
    }
}

void AddOnce(std::vector<Window*>& movers, Window* mover) {
    if (std::ranges::find(movers, mover) == movers.end())
        movers.push_back(mover);
}

// Those over the title bars of `top` come in.
void AddThoseOver(Workspace& workspace, std::vector<Window*>& movers, std::span<Window* const> tops,
                  std::span<Window* const> standing, const DrawnAt& drawn, const Window& top,
                  bool runButtonsCovered) {
    for (Window* over : ChainsOverTitleBars(workspace, top, drawn)) {
        // One whose own title bar the player left under a window, which this placement never moves for it,
        // moves all the same where it has come to lie over run buttons.
        const bool among = std::ranges::find(tops, over) != tops.end();
        if (!Stays(standing, *over) && (among || (runButtonsCovered && IsPlaced(*over))))
            AddOnce(movers, over);
    }
}

// The chains that come to the front in the stair, as `which` and `stair` ask.
std::vector<Window*> ChainsThatCome(Workspace& workspace, std::span<Window* const> tops,
                                    std::span<Window* const> standing, const DrawnAt& drawn, Movers which,
                                    Stair stair) {
    const Window* framed = FramedChain(workspace);
    std::vector<Window*> movers;
    for (Window* top : tops) {
        if (which == Movers::AllThatMayMove && !Stays(standing, *top) &&
            ChainRect(*top).Overlaps(ScreenIn(workspace)))
            AddOnce(movers, top);
        const bool runButtonsCovered =
            stair == Stair::ForRunButtons && RunButtonsUnderAWindowInFront(workspace, *top, drawn);
        const bool grabless = TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn);
        if (!runButtonsCovered && !grabless)
            continue;
        // "main" open, which never minimises for room, finds no place of its own where headers crowd the
        // screen: it stays, and those over its title bar, or over its run buttons, move. Any other chain with
        // a title bar left without a grab comes in itself, and where its run buttons lie under a window too,
        // so do those over them: moving only those would leave it without a grab behind a main that stays.
        if (grabless && !Stays(standing, *top) && (top != framed || top->IsMinimized())) {
            AddOnce(movers, top);
            if (!runButtonsCovered)
                continue;
        }
        AddThoseOver(workspace, movers, tops, standing, drawn, *top, runButtonsCovered);
    }
    return movers;
}

// Those of `first` first, and then the others as `from` asks.
void PutInTheOrderTheyCome(const Workspace& workspace, std::vector<Window*>& movers,
                           std::span<Window* const> first, StairFrom from) {
    if (from == StairFrom::TheTop)
        std::ranges::sort(movers, std::greater{},
                          [](const Window* mover) { return ChainRect(*mover).max.y; });
    else
        // The code windows' headers first, whose run buttons must stay in sight: a page's header may then
        // lie over the end of main's title bar.
        std::ranges::sort(movers, std::less{}, [&](const Window* mover) {
            return std::pair(!RunButtonsReach(workspace, *mover).has_value(), ChainRect(*mover).min.y);
        });
    std::ranges::stable_partition(
        movers, [&](const Window* mover) { return std::ranges::find(first, mover) != first.end(); });
}

// The sights that a chain coming in seeks its place with, each way of keeping the others' title bars and run
// buttons in sight. The windows stand still while they are sought, so that each end's grabs serve every way
// of keeping the run buttons.
struct WaysIn {
    // What each end's sights keep, in the order in which they are asked for.
    enum Kept : std::size_t {
        MainsTitleBar,
        EachOnesRunButtons,
        MainsRunButtonsBesideEachOnes,
        MainsRunButtons,
    };

    Sights clear;
    std::vector<Sights> left;
    std::vector<Sights> right;
    std::vector<Sights> outer;

    WaysIn(const Workspace& workspace, const Window& mover, const DrawnAt& drawn, Stair stair)
        : clear(SightsBehind(workspace, mover, drawn)) {
        const MainsKept mains = stair == Stair::ForRunButtons ? MainsKept::Whole : MainsKept::AGrab;
        const std::array asked{GrabsAsked{mains, RunButtons::OfMain}, GrabsAsked{mains, RunButtons::OfEach},
                               GrabsAsked{MainsKept::RunButtons, RunButtons::OfEach},
                               GrabsAsked{MainsKept::RunButtons, RunButtons::OfMain}};
        left = GrabsKeptEach(workspace, mover, drawn, End::Left, asked);
        right = GrabsKeptEach(workspace, mover, drawn, End::Right, asked);
        outer = GrabsKeptEach(workspace, mover, drawn, End::Outer, asked);
    }

    // Clear of every title bar, or else leaving each a grab at its left end, its right or its outer end.
    std::array<const Sights*, 4> Ways() const {
        return {&clear, &left[MainsTitleBar], &right[MainsTitleBar], &outer[MainsTitleBar]};
    }
    // As the ways, and every code window's run buttons kept in sight too.
    std::array<const Sights*, 4> WithRunButtons() const {
        return {&clear, &left[EachOnesRunButtons], &right[EachOnesRunButtons], &outer[EachOnesRunButtons]};
    }
    // Over the end of main's title bar past its run buttons, each code window's run buttons kept in sight.
    std::array<const Sights*, 3> OverMainsEndBesideRunButtons() const {
        return {&left[MainsRunButtonsBesideEachOnes], &right[MainsRunButtonsBesideEachOnes],
                &outer[MainsRunButtonsBesideEachOnes]};
    }
    // Over the end of main's title bar past its run buttons.
    std::array<const Sights*, 3> OverMainsEnd() const {
        return {&left[MainsRunButtons], &right[MainsRunButtons], &outer[MainsRunButtons]};
    }
};

// What a chain coming in may do past the screen's right edge, as it stands when it comes in.
struct Hanging {
    // An open main that the player left past the edge, into the room there.
    bool main = false;
    Rect pastTheEdge;
    // A lone header, main's too where it is folded, that finds no place within the screen beside the code
    // windows' run buttons, as narrow as its buttons and the start of its name let it, as little as finds it
    // a place, a title bar's height at a time, or in a stair from the bottom, where each lies just past the
    // run buttons of the one below it, a gap at a time, and never so far that it leaves no grab of it on the
    // screen, by which the player drags it back, nor its own run buttons. So may a chain of headers alone,
    // each of them as narrow as it may be, where every title bar of it keeps its grab on the screen beside
    // the edge; only where it was drawn in front of each window whose title bar it lies over there, as the
    // player left it: it comes to the front over none of them.
    bool headers = false;
    // In a stair from the bottom, where the others took the rows below main's title bar, a header, a page's
    // or a code window's, may hang past the edge over the end of main's title bar too, beside main's run
    // buttons and a grab of its title bar, with its own run buttons still on the screen.
    bool overMain = false;
};

// One stair of chains coming to the front one by one, each into the nearest place that the stair's ways
// leave it, and what they all share: the room, the windows as they were drawn when the stair began and what
// it asks of each place.
class HeaderStair {
public:
    HeaderStair(Workspace& workspace, std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                std::vector<Window*>& cameToFront, Stair stair, RunButtons buttons, MainWasLeft mainWasLeft,
                StairFrom from)
        : workspace(workspace),
          leftWithoutAGrab(leftWithoutAGrab),
          drawn(drawn),
          cameToFront(cameToFront),
          stair(stair),
          buttons(buttons),
          mainWasLeft(mainWasLeft),
          from(from),
          room(RoomInView(workspace)),
          framed(FramedChain(workspace)),
          drawnAtFirst(drawn) {}

    // Those that found no place.
    std::vector<Window*> ComeInOneByOne(std::span<Window* const> movers);

private:
    Workspace& workspace;
    std::span<const Window* const> leftWithoutAGrab;
    DrawnAt& drawn;
    std::vector<Window*>& cameToFront;
    const Stair stair;
    const RunButtons buttons;
    const MainWasLeft mainWasLeft;
    const StairFrom from;
    const Rect room;
    const Window* const framed;
    const DrawnAt drawnAtFirst;

    std::vector<StandsHeld> LeaveTheRoom(std::span<Window* const> movers) const;
    bool ComeIn(Window& mover);
    void ToWhereItWantsToBe(Window& mover) const;
    Hanging HangingOf(Window& mover) const;
    bool Placed(Window& mover, const WaysIn& ways, const Hanging& hanging);
    bool PlacedBesideRunButtons(Window& mover, const WaysIn& ways, const Hanging& hanging);
    bool PlacedAnyWay(Window& mover, std::span<const Sights* const> tried);
    template <typename Place>
    bool PlacedBy(Window& mover, std::span<const Sights* const> tried, const Place& place);
    bool PlaceIn(Window& mover, const Sights& sights);
    bool PlaceOverGrabless(Window& mover, const Sights& sights);
    Rect DownToTheEdge(const Window& mover) const;
    bool HungPast(Window& mover, std::span<const Sights* const> tried);
    bool HungInto(Window& mover, const Rect& past, const Sights& sights);
    bool InFrontOfThoseItCovers(const Window& mover) const;
};

std::vector<Window*> HeaderStair::ComeInOneByOne(std::span<Window* const> movers) {
    std::vector<StandsHeld> stood = LeaveTheRoom(movers);
    std::vector<Window*> placeless;
    std::vector<Window*> cameIn;
    for (std::size_t at = 0; at < movers.size(); ++at) {
        Window& mover = *movers[at];
        const DrawnAt drawnBefore = drawn;
        if (ComeIn(mover)) {
            std::erase(cameToFront, &mover);
            cameToFront.push_back(&mover);
            cameIn.push_back(&mover);
            continue;
        }
        stood[at].PutBack(workspace);
        drawn = drawnBefore;
        placeless.push_back(&mover);
    }
    RetakeUnderLaterOnes(workspace, cameIn, drawn, cameToFront);
    return placeless;
}

// Each leaves the room until it comes in, so that none stands in the way of those before it. How each stood.
std::vector<StandsHeld> HeaderStair::LeaveTheRoom(std::span<Window* const> movers) const {
    std::vector<StandsHeld> stood;
    for (Window* mover : movers) {
        stood.emplace_back(std::span(&mover, 1));
        MoveChainBy(*mover, Vec2(4 * room.Width(), 0));
    }
    return stood;
}

// Comes to the front and takes a place there. False where it finds none, and it may then stand anywhere.
bool HeaderStair::ComeIn(Window& mover) {
    ComeToFront(mover, drawn);
    const WaysIn ways(workspace, mover, drawn, stair);
    ToWhereItWantsToBe(mover);
    return Placed(mover, ways, HangingOf(mover));
}

// Where it wants to be, from which it seeks its place: its top left corner, or in a stair from the bottom its
// bottom left. Its sights were sought while it was still out of the room.
void HeaderStair::ToWhereItWantsToBe(Window& mover) const {
    const Rect chain = ChainRect(mover);
    if (from == StairFrom::TheTop)
        MoveChainBy(mover, Vec2(room.min.x, room.max.y) - Vec2(chain.min.x, chain.max.y));
    else
        MoveChainBy(mover, room.min - chain.min);
}

Hanging HeaderStair::HangingOf(Window& mover) const {
    Hanging hanging;
    hanging.main = &mover == framed && !mover.IsMinimized() && mainWasLeft == MainWasLeft::PastTheRightEdge;
    hanging.pastTheEdge = PastTheRightEdge(workspace, mover, room);
    const bool header = mover.IsMinimized() && !mover.DockedChild();
    hanging.overMain = header && from == StairFrom::TheBottom;
    hanging.headers = header || (mover.DockedChild() && OnlyHeaders(mover));
    return hanging;
}

// Where every place would hide the drone, it hides the drone rather than another's title bar; where every
// place would leave a title bar without a grab, it may lie over those that the player left with none beside
// the windows in front of them; where that leaves none either, a stair for main's run buttons lies over the
// end of main's title bar past them. Each keeps the code windows' run buttons in sight first where `buttons`
// asks, and covers them only where that leaves no place: a header lies over the end of main's title bar, of
// which a grab is all that the player needs, before it lies over another code window's run buttons.
bool HeaderStair::Placed(Window& mover, const WaysIn& ways, const Hanging& hanging) {
    return (buttons == RunButtons::OfEach && PlacedBesideRunButtons(mover, ways, hanging)) ||
           PlacedAnyWay(mover, ways.Ways()) ||
           (stair == Stair::ForRunButtons && PlacedAnyWay(mover, ways.OverMainsEnd()));
}

bool HeaderStair::PlacedBesideRunButtons(Window& mover, const WaysIn& ways, const Hanging& hanging) {
    const auto withRunButtons = ways.WithRunButtons();
    const auto hungPast = [&](Window& mover, const Sights& sights) {
        return PlaceClear(mover, hanging.pastTheEdge, sights);
    };
    if (PlacedAnyWay(mover, withRunButtons) || (hanging.main && PlacedBy(mover, withRunButtons, hungPast)) ||
        (hanging.headers && HungPast(mover, withRunButtons)))
        return true;
    if (stair != Stair::ForRunButtons)
        return false;
    const auto overMainsEnd = ways.OverMainsEndBesideRunButtons();
    return PlacedAnyWay(mover, overMainsEnd) || (hanging.overMain && HungPast(mover, overMainsEnd));
}

bool HeaderStair::PlacedAnyWay(Window& mover, std::span<const Sights* const> tried) {
    const auto placeIn = [&](Window& mover, const Sights& sights) { return PlaceIn(mover, sights); };
    const auto overGrabless = [&](Window& mover, const Sights& sights) {
        return PlaceOverGrabless(mover, sights);
    };
    return PlacedBy(mover, tried, placeIn) || PlacedBy(mover, tried, overGrabless);
}

// Each of the sights tried in turn, and then each with the drone only spared.
template <typename Place>
bool HeaderStair::PlacedBy(Window& mover, std::span<const Sights* const> tried, const Place& place) {
    return std::ranges::any_of(tried, [&](const Sights* sights) { return place(mover, *sights); }) ||
           std::ranges::any_of(
               tried, [&](const Sights* sights) { return place(mover, DroneSpared(workspace, *sights)); });
}

// Its headers pack up a hair from the others, from the top of the room under the counters, so that those that
// follow find the most room below them.
bool HeaderStair::PlaceIn(Window& mover, const Sights& sights) {
    // "main", which the player types into, never minimises for room, also open under a folded header.
    const bool keepsMainOpen = (&mover == framed && !mover.IsMinimized()) || OpenMainIn(workspace, mover);
    if ((!mover.IsMinimized() || keepsMainOpen) && PlaceClear(mover, room, sights))
        return true;
    if (keepsMainOpen)
        return PlaceClear(mover, DownToTheEdge(mover), sights);
    return PlaceHeadersPacked(workspace, mover, room, sights);
}

bool HeaderStair::PlaceOverGrabless(Window& mover, const Sights& sights) {
    return PlaceIn(mover, BesideTitleBarsLeftWithoutAGrab(workspace, drawn, sights, leftWithoutAGrab));
}

// "main" open, taller than the room, may go on down to the screen's edge or the row of buttons, as where it
// makes way in front.
Rect HeaderStair::DownToTheEdge(const Window& mover) const {
    Rect down = room;
    down.min.y = std::min(room.min.y, LowestInSight(workspace, ChainRect(mover), Reaches::ToTheEdge));
    return down;
}

// Narrowed as far as each link may be, the chain hangs past the screen's right edge, a step at a time, as far
// as leaves on the screen a grab of it and the run buttons of each of its links. Where it finds no place, its
// links are as wide again as they were.
bool HeaderStair::HungPast(Window& mover, std::span<const Sights* const> tried) {
    std::vector<std::pair<Window*, float>> widths;
    for (Window* link = &mover; link; link = link->DockedChild()) {
        widths.emplace_back(link, link->minimizedSize.x);
        link->minimizedSize.x = std::min(link->minimizedSize.x, link->LeastHeaderWidth());
        link->UpdateSize();
    }
    const float grab = TitleBarOf(mover).Height();
    float shown = grab;
    for (const Window* link = &mover; link; link = link->DockedChild())
        shown = std::max(shown, TitleBarOf(*link).min.x - ChainRect(mover).min.x +
                                    RunButtonsReach(workspace, *link).value_or(grab));
    const float furthest =
        ScreenIn(workspace).max.x - shown - MarginIn(workspace, GAP) + ChainRect(mover).Width();
    const float step = from == StairFrom::TheTop ? grab : GAP;
    for (float hang = step; room.max.x + hang - step < furthest; hang += step) {
        Rect past = room;
        past.max.x = std::min(room.max.x + hang, furthest);
        const auto hung = [&](Window& mover, const Sights& sights) { return HungInto(mover, past, sights); };
        if (PlacedBy(mover, tried, hung))
            return true;
    }
    for (const auto& [link, width] : widths) {
        link->minimizedSize.x = width;
        link->UpdateSize();
    }
    return false;
}

bool HeaderStair::HungInto(Window& mover, const Rect& past, const Sights& sights) {
    if (!mover.DockedChild())
        return PlaceClear(mover, past, sights);
    const Vec2 was = ChainRect(mover).min;
    if (PlaceClear(mover, past, sights) && InFrontOfThoseItCovers(mover))
        return true;
    MoveChainBy(mover, was - ChainRect(mover).min);
    return false;
}

// Whether the chain was drawn, when the stair began, in front of each window whose title bar it lies over.
bool HeaderStair::InFrontOfThoseItCovers(const Window& mover) const {
    const Rect chain = ChainRect(mover);
    const int place = DrawnPlace(drawnAtFirst, mover);
    return std::ranges::none_of(drawnAtFirst, [&](const DrawnAt::value_type& other) {
        if (other.first == &mover || other.second < place || !IsPlaced(*other.first))
            return false;
        for (const Window* link = other.first; link; link = link->DockedChild()) {
            if (chain.Overlaps(TitleBarOf(*link)))
                return true;
        }
        return false;
    });
}

} // namespace

std::vector<Window*> StairUp(Workspace& workspace, std::span<Window* const> tops,
                             std::span<Window* const> standing,
                             std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                             std::vector<Window*>& cameToFront, Movers which, Stair stair, RunButtons buttons,
                             MainWasLeft mainWasLeft, std::span<Window* const> first, StairFrom from) {
    HeaderStair headerStair(workspace, leftWithoutAGrab, drawn, cameToFront, stair, buttons, mainWasLeft,
                            from);
    std::vector<Window*> movers = ChainsThatCome(workspace, tops, standing, drawn, which, stair);
    PutInTheOrderTheyCome(workspace, movers, first, from);
    return headerStair.ComeInOneByOne(movers);
}

} // namespace qeld::placement
