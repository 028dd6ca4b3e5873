#include "workspace/view/drawing_order.h"
#include "workspace/view/header_packing.h"
#include "workspace/view/making_way.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/places_leaving_grabs.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/uncover_stairs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// "main" open, which came into reach behind windows that then made way onto its title bar for want of room
// elsewhere, moves up or down behind them as little as leaves its title bars whole clear of them, its body
// over no title bar drawn behind it and clear of the drone: the turn laid them so, not the player, and a grab
// of main's title bar beside them would leave the rest of it hidden where the screen holds it all in sight.
// Where the room below the counters' strip holds no such place, as when the rows between a title bar that
// stands and the strip are a shade too few for main's and a header's, main goes up under the strip beside its
// items and buttons, the last rows of a crowded screen. False, and it stays, where its column holds no such
// place.
bool TitleBarsOutFromUnderInItsColumn(Workspace& workspace, Window& main, const DrawnAt& drawn) {
    const auto inItsColumn = [&](const Rect& room, const auto& kept) {
        const Rect chain = ChainRect(main);
        if (WiderThanTheRoom(main, room) || chain.Height() > room.Height())
            return false;
        Sights sights = SightsAround(workspace, main, true, false);
        const int place = DrawnPlace(drawn, main);
        for (const auto& [other, at] : drawn) {
            for (const Window* link = other; at < place && IsPlaced(*other) && link;
                 link = link->DockedChild())
                sights.kept.push_back(TitleBarOf(*link));
        }
        const Rect column{{chain.min.x, room.min.y}, {chain.max.x, room.max.y}};
        return PlaceTitleBarClearOfTheFront(main, column, kept(std::move(sights)), InFrontOf(main, drawn));
    };
    if (inItsColumn(RoomInView(workspace), [](Sights sights) { return sights; }))
        return true;
    const RoomUnderTheStrip besideTheItems(workspace);
    return inItsColumn(HeaderRoom(workspace),
                       [&](Sights sights) { return BarsKept(workspace, std::move(sights)); });
}

// Where main has slid its run buttons out from under the windows in front, the chains that the slide brought
// over its title bar make way for it, where they find room, as those over a title bar that stands do: this
// placement put them there, not the player. Those that stand as the player left them stay.
void MakeWayForTheSlide(Workspace& workspace, std::span<Window* const> overBefore, const Window& top,
                        const DrawnAt& drawn, std::span<Window* const> standing) {
    for (Window* other : ChainsOverTitleBars(workspace, top, drawn)) {
        if (!Stays(overBefore, *other) && !Stays(standing, *other))
            MakeWayInFront(workspace, *other, drawn);
    }
}

// "main" open, taller than the room, hangs behind the windows in front of it past the screen's edge, with
// its title bar clear of those that stand as the player left them; those that this placement may move and
// that lie over its title bar there make way for it, each to a place clear of what it leaves in sight. False,
// and they all stay, where that leaves a title bar without a grab or one of them over what it keeps in sight.
bool HangClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn, std::span<Window* const> tops,
                     std::span<Window* const> standing) {
    if (top.DockedChild() || ChainRect(top).Height() <= RoomInView(workspace).Height())
        return false;
    const StandsHeld stood(tops);
    const int place = DrawnPlace(drawn, top);
    // The windows that make way are not in its way.
    DrawnAt staying = drawn;
    std::erase_if(staying, [&](const DrawnAt::value_type& at) {
        return at.second > place && !Stays(standing, *at.first);
    });
    const std::vector<const Window*> stands(standing.begin(), standing.end());
    const bool placed = PlaceFramedClear(workspace, top, staying, stands, MainWasLeft::WithinTheRightEdge);
    bool clear = placed && !TitleBarWithoutAGrabOnTheScreen(workspace, top, staying);
    for (Window* other : ChainsOverTitleBars(workspace, top, drawn)) {
        if (!clear)
            break;
        PlaceClearOrMinimized(workspace, *other, RoomInView(workspace),
                              SightsBehind(workspace, *other, drawn));
        clear = !CoversKept(ChainRect(*other), SightsBehind(workspace, *other, drawn));
    }
    if (clear && !TitleBarUnderAWindowInFront(top, drawn))
        return true;
    stood.PutBack(workspace);
    return false;
}

// The windows are drawn in the order that the list gives them, as a try that brought one to the front and
// was taken back leaves them listed but not drawn.
void DrawAsListed(DrawnAt drawn) {
    std::ranges::sort(drawn, {}, &DrawnAt::value_type::second);
    for (const auto& [top, place] : drawn)
        top->Owner().SetAsLastSibling();
}

// Whether one of the windows `standing` as the player left them, drawn in front of the chain, lies over the
// run buttons of a code window among its links.
bool RunButtonsUnderOneThatStands(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                  std::span<Window* const> standing) {
    const int place = DrawnPlace(drawn, top);
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && (at.second < place || !Stays(standing, *at.first));
    });
    return standsDrawn.size() > 1 && RunButtonsUnderAWindowInFront(workspace, top, standsDrawn);
}

// The windows that the uncovering after a turn may move, as they are drawn and as the player left them: each
// step moves them and brings them to the front in `drawn`, and lists those that came in `cameToFront`.
class Uncovering {
public:
    Uncovering(Workspace& workspace, std::span<const Window* const> leftUnder,
               std::span<const Window* const> putBack, std::span<Window* const> standing, DrawnAt& drawn);

    void MakeWay(Slides slides = Slides::WiderThanTheRoom);
    void PackHeadersWhereStillUnder();
    std::vector<Rect> StandingAt() const;
    bool ComeToFrontInAStair(std::span<const Rect> standingAt, MainWasLeft mainWasLeft);

    std::vector<Window*> cameToFront;

private:
    Workspace& workspace;
    std::span<const Window* const> leftUnder;
    std::span<const Window* const> putBack;
    std::span<Window* const> standing;
    DrawnAt& drawn;
    // The title bars that stand as the player left them with no grab on the screen, under windows that stand
    // too: one that a window this placement moved has come to lie over lies so by no choice of the player's.
    std::vector<const Window*> leftWithoutAGrab;
    // From the back, so that each one in front of another has made way for it where it now stands.
    std::vector<Window*> tops;

    bool AllLeftUnder(const Window& top) const;
    bool OverAStandingTitleBar(const Window& top) const;
    bool LeavesGrabsInFront(Window& top);
    bool OverMainsRunButtons(const Window& top) const;
    void ComeToFrontOffMainsRunButtons(Window& top, bool overBefore);
    std::ptrdiff_t StillUnder() const;
    std::vector<const Window*> RunButtonsUnder() const;
    void ToFront(Window& top);
    // Brings the chain to the front and places it there with `place`, which answers whether it may stay;
    // where not, its place, its drawing order and those that came to the front are as they were.
    template <typename Place>
    void TryAtTheFront(Window& top, Place place);
    void ComeToFrontUnlessOverAStandingTitleBar(Window& top);
    bool OthersMakeWayFor(Window& top, Slides slides);
    void MakeWayFor(Window& top, Slides slides);
    bool SlideMainsRunButtonsOutFromUnder(Window& main);
    void UncoverPutBackMain(Window& main);
    std::vector<Window*> StandingAsLeft(std::span<const Rect> standingAt) const;
};

Uncovering::Uncovering(Workspace& workspace, std::span<const Window* const> leftUnder,
                       std::span<const Window* const> putBack, std::span<Window* const> standing,
                       DrawnAt& drawn)
    : workspace(workspace), leftUnder(leftUnder), putBack(putBack), standing(standing), drawn(drawn) {
    const std::vector<const Window*> standingLinks(standing.begin(), standing.end());
    leftWithoutAGrab = WithoutAGrabOnTheScreen(workspace, drawn);
    std::erase_if(leftWithoutAGrab, [&](const Window* link) {
        return !LeftWithoutAGrab(workspace, *link, drawn, standingLinks);
    });
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() &&
            (!AllLeftUnder(*window) || OverAStandingTitleBar(*window)))
            tops.push_back(window);
    }
    std::ranges::sort(tops, {}, [&](const Window* top) { return DrawnPlace(drawn, *top); });
}

// A chain makes way for the title bars of its links that the player did not leave under a window.
bool Uncovering::AllLeftUnder(const Window& top) const {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!Among(leftUnder, *link))
            return false;
    }
    return true;
}

// A chain whose title bars the player left under a window makes way all the same where it has come to lie
// over the title bar of one that stands as the player left it, drawn behind it, which does not move for it.
bool Uncovering::OverAStandingTitleBar(const Window& top) const {
    if (Stays(standing, top))
        return false;
    for (Window* other : standing) {
        if (other == &top || !IsPlaced(*other) || other->DockedParent() || AllLeftUnder(*other))
            continue;
        const std::vector<Window*> over = ChainsOverTitleBars(workspace, *other, drawn);
        if (std::ranges::find(over, &top) != over.end())
            return true;
    }
    return false;
}

// The chain of "main" open, which came over a title bar that stands only to come into reach and finds no
// place clear of it, takes a place in front that leaves every title bar a grab.
bool Uncovering::LeavesGrabsInFront(Window& top) {
    return &top == FramedChain(workspace) && OpenMainIn(workspace, top) &&
           PlaceInFrontLeavingGrabs(workspace, top, drawn, InFrontReach::TheLastLinksTitleBar);
}

// Those with a title bar that leaves a finger no grab of it beside the windows in front, on what the screen
// shows of it.
std::ptrdiff_t Uncovering::StillUnder() const {
    return std::ranges::count_if(tops, [&](const Window* top) {
        return !Stays(standing, *top) &&
               TitleBarWithoutAGrabInFrontOnTheScreen(workspace, *top, drawn, leftUnder);
    });
}

// Those with run buttons that a window drawn in front lies over, which leave the player no way to run their
// code.
std::vector<const Window*> Uncovering::RunButtonsUnder() const {
    std::vector<const Window*> covered;
    for (const Window* top : tops) {
        if (RunButtonsThemselvesUnderAWindowInFront(workspace, *top, drawn))
            covered.push_back(top);
    }
    return covered;
}

void Uncovering::ToFront(Window& top) {
    ComeToFront(top, drawn);
    // One that comes again is drawn in front of those that came since.
    std::erase(cameToFront, &top);
    cameToFront.push_back(&top);
}

// Put back where the player last saw it this way up, "main" stays there, behind the windows in front of it,
// where coming to the front would lay it over a title bar that stands as the player left it: the player's pan
// left its own title bar so.
void Uncovering::ComeToFrontUnlessOverAStandingTitleBar(Window& top) {
    TryAtTheFront(top, [&] {
        PlaceClearBehind(workspace, top, drawn, leftUnder);
        return !OverATitleBarThatStands(top, drawn, standing);
    });
}

template <typename Place>
void Uncovering::TryAtTheFront(Window& top, Place place) {
    Window* const self = &top;
    const StandsHeld held(std::span(&self, 1));
    const int siblingBefore = top.Owner().SiblingIndex();
    const DrawnAt drawnBefore = drawn;
    const std::vector<Window*> frontBefore = cameToFront;
    ToFront(top);
    if (place())
        return;
    held.PutBack(workspace);
    drawn = drawnBefore;
    cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
}

void Uncovering::MakeWay(Slides slides) {
    for (Window* top : tops) {
        if (TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
            MakeWayFor(*top, slides);
    }
}

// Those that this placement moved over one that stands as the player left it make way for it, where they find
// room. Whether one of those over it is one that the player has changed since.
bool Uncovering::OthersMakeWayFor(Window& top, Slides slides) {
    bool changedSince = false;
    for (Window* other : ChainsOverTitleBars(workspace, top, drawn)) {
        changedSince |= std::ranges::find(putBack, other) == putBack.end();
        if (!Stays(standing, *other) && !MakeWayInFront(workspace, *other, drawn) &&
            !(Among(putBack, *other) && LeavesGrabsInFront(*other)) &&
            !SlideAsideAlongItsRow(workspace, *other, top, drawn, leftUnder, standing, slides) &&
            other->DockedChild() && OnlyHeaders(*other))
            // A chain of headers, which slides along no row, finds room past the screen's right edge where
            // that leaves a grab of each title bar, as one drawn in front does.
            PlaceInFrontLeavingGrabs(workspace, *other, drawn, InFrontReach::TheLastLinksTitleBar);
    }
    return changedSince;
}

// Whether the chain lies over the run buttons of "main" open, drawn behind it.
bool Uncovering::OverMainsRunButtons(const Window& top) const {
    const Window* main = OpenMain(workspace);
    if (!main || &ChainTop(*main) == &top || DrawnPlace(drawn, ChainTop(*main)) > DrawnPlace(drawn, top))
        return false;
    const Rect chain = ChainRect(top);
    return ButtonsUnder(std::span(&chain, 1), RunButtonsShown(workspace, *main));
}

// A chain of headers that made way behind the others only by coming over main's run buttons, where the room
// behind them held no place clear of them, comes to the front instead where a place there leaves every title
// bar a grab and every code window's run buttons in sight, out past the screen's right edge if it must; else
// it stays where it made way.
void Uncovering::ComeToFrontOffMainsRunButtons(Window& top, bool overBefore) {
    if (overBefore || &top == FramedChain(workspace) || !OnlyHeaders(top) || !OverMainsRunButtons(top))
        return;
    TryAtTheFront(top, [&] {
        return PlaceInFrontLeavingGrabs(workspace, top, drawn, InFrontReach::TheLastLinksTitleBar) &&
               !OverMainsRunButtons(top);
    });
}

void Uncovering::MakeWayFor(Window& top, Slides slides) {
    const bool overMainsButtonsBefore = OverMainsRunButtons(top);
    // One that stands as the player left it is made way for by those that this placement moved over it, where
    // they find room, and else stays; only under one that the player has changed since does it make way
    // itself.
    if (Stays(standing, top)) {
        if (!OthersMakeWayFor(top, slides) || !TitleBarUnderAWindowInFront(top, drawn, leftUnder))
            return;
        // Where they and the bars leave it a grab on the screen, it moves only to a place clear of them all:
        // the nearest that it finds for less would lie over another title bar that stands as the player left
        // it.
        if (!TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn, leftUnder)) {
            PlaceClear(top, RoomInView(workspace), SightsBehind(workspace, top, drawn));
            return;
        }
    }
    if (PlaceClearBehind(workspace, top, drawn, leftUnder)) {
        ComeToFrontOffMainsRunButtons(top, overMainsButtonsBefore);
        return;
    }
    // "main", which never minimises for room, keeps behind them where its run buttons come out from under
    // them, put back or under one that stands, which makes no way for them; or where it finds a grab of its
    // title bar beside them, or where it hangs past the screen's edge with its title bar clear of them.
    const bool openMain = &top == FramedChain(workspace) && !top.IsMinimized();
    if (openMain &&
        (Among(putBack, top) ? RunButtonsUnderAWindowInFront(workspace, top, drawn)
                             : RunButtonsUnderOneThatStands(workspace, top, drawn, standing)) &&
        SlideMainsRunButtonsOutFromUnder(top))
        return;
    if (openMain && !Stays(standing, top) &&
        std::ranges::none_of(ChainsOverTitleBars(workspace, top, drawn),
                             [&](const Window* other) { return Stays(standing, *other); }) &&
        TitleBarsOutFromUnderInItsColumn(workspace, top, drawn))
        return;
    if (openMain && (SlideToAGrabBehind(workspace, top, drawn) ||
                     HangClearBehind(workspace, top, drawn, tops, standing) ||
                     (top.DockedChild() && SlideUpOrDownToGrabsBehind(workspace, top, drawn, leftUnder))))
        return;
    if (openMain && Among(putBack, top)) {
        UncoverPutBackMain(top);
        return;
    }
    // A chain that even folded finds no such place stays behind them where a grab of each of its title bars
    // does, rather than come to the front over theirs. Main's chain, main open in it, that the turn brought
    // into reach is no such chain: it takes its place as main does.
    if (top.DockedChild() && !(OpenMainIn(workspace, top) && !Among(putBack, top)) &&
        MoveToGrabsBehind(workspace, top, drawn))
        return;
    // Even its headers find no place behind the windows in front of it: it comes to the front, as a window
    // that opens does, and takes the nearest place there that leaves the others' title bars in sight.
    ToFront(top);
    PlaceClearBehind(workspace, top, drawn, leftUnder);
}

// Main's run buttons come out from under the windows in front first, where a slide along its row or up or
// down behind them leaves them in reach beside the windows in front, clear of the drone, but for an edge of
// it as where a placement puts an open window, and of the counters' items, which would push its title bar
// down again. Main that the turn brought into reach over the drone, rather than put back where the player
// left it, may stay over it: a grab of its title bar beside the windows in front would leave the player no
// way to run the code. False, and it stays, where none does.
bool Uncovering::SlideMainsRunButtonsOutFromUnder(Window& main) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    const std::optional<Rect> drone = DroneSight(workspace);
    const Reach reach(workspace);
    const auto overTheDrone = [&] {
        return drone && CoversKept(ChainRect(main), Cores(workspace, Sights{{*drone}}));
    };
    const bool cameOverTheDrone = !Among(putBack, main) && overTheDrone();
    const auto runButtonsClear = [&] {
        return reach.Shown(TitleBarOf(main)) && !RunButtonsUnderAWindowInFront(workspace, main, drawn) &&
               !(items && TitleBarOf(main).Overlaps(*items)) && (cameOverTheDrone || !overTheDrone());
    };
    Window* const self = &main;
    const StandsHeld held(std::span(&self, 1));
    const std::vector<Window*> overBefore = ChainsOverTitleBars(workspace, main, drawn);
    if ((SlideToAGrabBehind(workspace, main, drawn, SlideLeaves::ItsRunButtons) ||
         SlideUpOrDownToGrabsBehind(workspace, main, drawn, leftUnder, runButtonsClear)) &&
        runButtonsClear()) {
        MakeWayForTheSlide(workspace, overBefore, main, drawn, standing);
        return true;
    }
    held.PutBack(workspace);
    return false;
}

// Main put back that found no place behind the windows in front comes to the front, unless that lays it over
// a title bar that stands; still behind them, and wider than the room, which leaves it no slide along its
// row, it moves up or down behind them to the nearest row where its title bar lies clear of them.
void Uncovering::UncoverPutBackMain(Window& main) {
    ComeToFrontUnlessOverAStandingTitleBar(main);
    const auto titleBarClear = [&] { return !TitleBarUnderAWindowInFront(main, drawn, leftUnder); };
    if (!titleBarClear() && !main.DockedChild() && WiderThanTheRoom(main, HeaderRoom(workspace)))
        SlideUpOrDownToGrabsBehind(workspace, main, drawn, leftUnder, titleBarClear);
}

// Where one still has no grab beside another, the headers that this placement may move pack up around those
// that stand as the player left them, and all make way once more; where that leaves no fewer such title bars,
// they pack up again, each first as narrow as it may be, and where that leaves no fewer either, they stand as
// they did. A pack that lays a header over run buttons that were in reach is no better: the player could grab
// that title bar, but no longer run its code.
void Uncovering::PackHeadersWhereStillUnder() {
    const auto under = StillUnder();
    if (under == 0)
        return;
    const std::vector<const Window*> runButtonsUnderBefore = RunButtonsUnder();
    const auto hidesNoRunButtons = [&] {
        return std::ranges::all_of(RunButtonsUnder(),
                                   [&](const Window* top) { return Among(runButtonsUnderBefore, *top); });
    };
    const StandsHeld stood(tops);
    const DrawnAt drawnBefore = drawn;
    const std::vector<Window*> frontBefore = cameToFront;
    for (const Packed packed : {Packed::AsWide, Packed::Narrowest}) {
        PackHeaders(workspace, tops, standing, drawn, [&](Window& top) { ToFront(top); }, packed);
        MakeWay();
        if (StillUnder() < under && hidesNoRunButtons())
            break;
        stood.PutBack(workspace);
        drawn = drawnBefore;
        cameToFront = frontBefore;
    }
}

// Where each that stands as the player left it was, before those over it make way.
std::vector<Rect> Uncovering::StandingAt() const {
    std::vector<Rect> standingAt;
    for (const Window* top : standing)
        standingAt.push_back(ChainRect(*top));
    return standingAt;
}

// One that came to the front to make way, or moved itself for one that the player changed since, stands no
// longer as the player left it: a stair may move it.
std::vector<Window*> Uncovering::StandingAsLeft(std::span<const Rect> standingAt) const {
    std::vector<Window*> stands;
    for (std::size_t i = 0; i < standing.size(); ++i) {
        Window* top = standing[i];
        if (!Among(cameToFront, *top) && ChainRect(*top) == standingAt[i])
            stands.push_back(top);
    }
    return stands;
}

bool Uncovering::ComeToFrontInAStair(std::span<const Rect> standingAt, MainWasLeft mainWasLeft) {
    const std::vector<Window*> stands = StandingAsLeft(standingAt);
    return StairUpWhereThatLeavesFewer(workspace, tops, stands, leftWithoutAGrab, drawn, cameToFront,
                                       mainWasLeft);
}

std::vector<Window*> UncoverAsDrawn(Workspace& workspace, std::span<const Window* const> leftUnder,
                                    std::span<const Window* const> putBack, std::span<Window* const> standing,
                                    MainWasLeft mainWasLeft, DrawnAt& drawn) {
    Uncovering uncovering(workspace, leftUnder, putBack, standing, drawn);
    const std::vector<Rect> standingAt = uncovering.StandingAt();
    // Once more for one that a window coming to the front has come to lie over.
    uncovering.MakeWay();
    uncovering.MakeWay();
    uncovering.PackHeadersWhereStillUnder();
    if (!uncovering.ComeToFrontInAStair(standingAt, mainWasLeft))
        // Where no stair leaves fewer, a header that the room would hold slides aside along its row too, as
        // one wider than the room does, rather than stay over the whole of a title bar that stands.
        uncovering.MakeWay(Slides::AnyWidth);
    return uncovering.cameToFront;
}

// Headers that this placement may move whose title bar is still left under a window in front, as a stair
// leaves one under the edge of a header that came in over it, take the nearest place behind the windows in
// front that leaves every title bar clear, where there is one, out to the screen's edges: on a screen too
// short for them all with the usual gap, the one that came in front found no room until they had moved, and
// theirs is the room that it leaves them. Where there is none, they stay in the stair.
void OutFromUnderTheStair(Workspace& workspace, std::span<const Window* const> leftUnder,
                          std::span<Window* const> standing, const DrawnAt& drawn) {
    std::vector<Window*> headers;
    for (Window* top : workspace.OpenWindows()) {
        if (IsPlaced(*top) && !top->DockedParent() && OnlyHeaders(*top) && !Stays(standing, *top) &&
            TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
            headers.push_back(top);
    }
    std::ranges::sort(headers, {}, [&](const Window* top) { return DrawnPlace(drawn, *top); });
    for (Window* header : headers)
        PlaceHeadersClear(workspace, *header, RoomInView(workspace), SightsBehind(workspace, *header, drawn));
}

} // namespace

std::vector<Window*> UncoverTitleBarsUnderWindowsInFront(Workspace& workspace,
                                                         std::span<const Window* const> leftUnder,
                                                         std::span<const Window* const> putBack,
                                                         std::span<Window* const> standing,
                                                         MainWasLeft mainWasLeft) {
    DrawnAt drawn = DrawnNow(workspace);
    std::vector<Window*> cameToFront =
        UncoverAsDrawn(workspace, leftUnder, putBack, standing, mainWasLeft, drawn);
    OutFromUnderTheStair(workspace, leftUnder, standing, drawn);
    DrawAsListed(drawn);
    return cameToFront;
}

} // namespace qeld
