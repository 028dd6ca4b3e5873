#include "workspace/view/uncovering.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/grabs_beside_the_front.h"
#include "workspace/view/header_packing.h"
#include "workspace/view/in_front_leaving_grabs.h"
#include "workspace/view/making_way.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/uncover_stairs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qeld::placement {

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

// The chains with run buttons that a window drawn in front lies over, which leave the player no way to run
// their code: those that make way, and those whose title bars the player left under a window too, as main's
// under a page that the turn has folded away from its run buttons.
std::vector<const Window*> Uncovering::RunButtonsUnder() const {
    std::vector<const Window*> covered;
    for (const Window* top : workspace.OpenWindows()) {
        if (IsPlaced(*top) && !top->DockedParent() &&
            RunButtonsThemselvesUnderAWindowInFront(workspace, *top, drawn))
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

// "main" comes to the front where a place there, past the screen's right edge if it must, leaves every title
// bar a grab and its own with its run buttons in reach, as a window that opens does; else it stays behind.
void Uncovering::ComeToFrontLeavingGrabs(Window& main) {
    TryAtTheFront(
        main, [&] { return PlaceInFrontLeavingGrabs(workspace, main, drawn, InFrontReach::MainsTitleBar); });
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
        if (!PlaceInFrontLeavingGrabs(workspace, top, drawn, InFrontReach::TheLastLinksTitleBar) ||
            OverMainsRunButtons(top))
            return false;
        pastTheEdge.push_back(&top);
        return true;
    });
}

// A chain that came to the front over an end of main's title bar, leaving main a grab and its run buttons,
// hides main's fold, fullscreen and close buttons from the player: it takes a place in front that leaves the
// whole of main's title bar in sight besides, as over main's body below it, where there is one; else it
// stays.
void Uncovering::OffMainsTitleBarInFront(Window& top) {
    const Window* main = OpenMain(workspace);
    if (!main || !ChainRect(top).Overlaps(TitleBarOf(*main)))
        return;
    Window* const self = &top;
    const StandsHeld over(std::span(&self, 1));
    if (!PlaceInFrontLeavingGrabs(workspace, top, drawn, InFrontReach::TheLastLinksTitleBar,
                                  MainsKept::Whole) ||
        OverMainsRunButtons(top))
        over.PutBack(workspace);
}

// A chain of headers that came to the front past the screen's edge, as the others then left it no place whole
// on the screen, takes the nearest place that leaves it whole and clear once they have all made way, where
// one has come free since, as one that comes into reach does; else it stays in front, off the end of main's
// title bar where it can.
void Uncovering::BackWholeOnTheScreen() {
    const Rect room = RoomInView(workspace);
    for (Window* top : pastTheEdge) {
        const Rect chain = ChainRect(*top);
        if (chain.min.x >= room.min.x && chain.max.x <= room.max.x && chain.min.y >= room.min.y &&
            chain.max.y <= room.max.y)
            continue;
        Window* const self = top;
        const StandsHeld cameTo(std::span(&self, 1));
        if (!PlaceClear(*top, room, SightsAround(workspace, *top), Gives::HeaderWidth) ||
            OverMainsRunButtons(*top))
            cameTo.PutBack(workspace);
    }
    for (Window* top : pastTheEdge)
        OffMainsTitleBarInFront(*top);
}

// One that stands as the player left it is made way for by those that this placement moved over it, where
// they find room, and else stays; only under one that the player has changed since does it make way itself.
// Whether it must.
bool Uncovering::MakesWayItself(Window& top, Slides slides) {
    if (!OthersMakeWayFor(top, slides) || !TitleBarUnderAWindowInFront(top, drawn, leftUnder))
        return false;
    // Where they and the bars leave it a grab on the screen, it moves only to a place clear of them all: the
    // nearest that it finds for less would lie over another title bar that stands as the player left it.
    if (!TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn, leftUnder)) {
        PlaceClear(top, RoomInView(workspace), SightsBehind(workspace, top, drawn));
        return false;
    }
    return true;
}

// Where even folded it finds no place clear of them, the nearest place behind the windows in front that
// covers least may lie over the title bar of a window behind it and leave that one no grab: the chain stays
// behind them where a grab of each of its title bars does instead, as one that came into reach so does, and
// takes that place only where there is none. Whether its own title bars are clear of the windows in front.
bool Uncovering::PlaceClearBehindLeavingGrabs(Window& top) {
    Window* const self = &top;
    const StandsHeld stood(std::span(&self, 1));
    const std::vector<const Window*> grablessBefore = WithoutAGrabOnTheScreen(workspace, drawn);
    if (!PlaceClearBehind(workspace, top, drawn, leftUnder) || &top == FramedChain(workspace) ||
        std::ranges::all_of(WithoutAGrabOnTheScreen(workspace, drawn), [&](const Window* link) {
            return &ChainTop(*link) == &top || Among(grablessBefore, *link);
        }))
        return !TitleBarUnderAWindowInFront(top, drawn, leftUnder);
    const StandsHeld placed(std::span(&self, 1));
    stood.PutBack(workspace);
    if (!MoveToGrabsBehind(workspace, top, drawn))
        placed.PutBack(workspace);
    return true;
}

void Uncovering::MakeWayFor(Window& top, Slides slides) {
    const bool overMainsButtonsBefore = OverMainsRunButtons(top);
    if (Stays(standing, top) && !MakesWayItself(top, slides))
        return;
    if (PlaceClearBehindLeavingGrabs(top)) {
        ComeToFrontOffMainsRunButtons(top, overMainsButtonsBefore);
        return;
    }
    if (OpenMainStaysBehind(top))
        return;
    // A chain that even folded finds no such place stays behind them where a grab of each of its title bars
    // does, rather than come to the front over theirs. Main's chain, main open in it, that the turn brought
    // into reach is no such chain: it takes its place as main does.
    if (top.DockedChild() && !(OpenMainIn(workspace, top) && !Among(putBack, top)) &&
        MoveToGrabsBehind(workspace, top, drawn))
        return;
    // Even its headers find no place behind the windows in front of it: it comes to the front, as a window
    // that opens does, and takes the nearest place there that leaves the others' title bars in sight.
    if (ToFrontOffRunButtonsLeftUnder(top))
        return;
    ToFront(top);
    PlaceClearBehind(workspace, top, drawn, leftUnder);
}

// A lone window that comes to the front takes a place there clear of the others' title bars, which need not
// be clear of the run buttons of a code window whose title bar the player left under another window: where it
// would lie over those, it stays behind the windows in front where a grab of its title bar does instead, as a
// chain does, for a cover by one leaves another no room there. Whether it took either place.
bool Uncovering::ToFrontOffRunButtonsLeftUnder(Window& top) {
    if (top.DockedChild())
        return false;
    const std::vector<const Window*> underBefore = RunButtonsLeftUnder(top);
    bool clear = false;
    TryAtTheFront(top, [&] {
        PlaceClearBehind(workspace, top, drawn, leftUnder);
        clear = std::ranges::all_of(RunButtonsLeftUnder(top),
                                    [&](const Window* other) { return Among(underBefore, *other); });
        return clear;
    });
    return clear || MoveToGrabsBehind(workspace, top, drawn);
}

// The chains drawn behind `top` over whose run buttons it lies where the player left the title bar of that
// code window under a window: a place clear of the others' title bars need not keep them clear.
std::vector<const Window*> Uncovering::RunButtonsLeftUnder(const Window& top) const {
    std::vector<Rect> links;
    for (const Window* link = &top; link; link = link->DockedChild())
        links.push_back(WindowContainerRect(*link));
    const int place = DrawnPlace(drawn, top);
    std::vector<const Window*> under;
    for (const auto& [other, otherPlace] : drawn) {
        if (other == &top || !IsPlaced(*other) || otherPlace >= place)
            continue;
        for (const Window* link = other; link; link = link->DockedChild()) {
            if (Among(leftUnder, *link) && ButtonsUnder(links, RunButtonsShown(workspace, *link))) {
                under.push_back(other);
                break;
            }
        }
    }
    return under;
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

} // namespace qeld::placement
