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

} // namespace

std::vector<Window*> StairUp(Workspace& workspace, std::span<Window* const> tops,
                             std::span<Window* const> standing,
                             std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                             std::vector<Window*>& cameToFront, Movers which, Stair stair, RunButtons buttons,
                             MainWasLeft mainWasLeft, std::span<Window* const> first, StairFrom from) {
    const Rect room = RoomInView(workspace);
    const Window* framed = FramedChain(workspace);
    const DrawnAt drawnAtFirst = drawn;
    std::vector<Window*> movers;
    const auto moves = [&](Window* mover) {
        if (std::ranges::find(movers, mover) == movers.end())
            movers.push_back(mover);
    };
    for (Window* top : tops) {
        if (which == Movers::AllThatMayMove && !Stays(standing, *top) &&
            ChainRect(*top).Overlaps(ScreenIn(workspace)))
            moves(top);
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
            moves(top);
            if (!runButtonsCovered)
                continue;
        }
        for (Window* over : ChainsOverTitleBars(workspace, *top, drawn)) {
            // One whose own title bar the player left under a window, which this placement never moves for
            // it, moves all the same where it has come to lie over run buttons.
            const bool among = std::ranges::find(tops, over) != tops.end();
            if (!Stays(standing, *over) && (among || (runButtonsCovered && IsPlaced(*over))))
                moves(over);
        }
    }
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
    std::vector<StandsHeld> stood;
    for (Window* mover : movers) {
        stood.emplace_back(std::span(&mover, 1));
        MoveChainBy(*mover, Vec2(4 * room.Width(), 0));
    }
    // "main" open, taller than the room, may go on down to the screen's edge or the row of buttons, as where
    // it makes way in front.
    const auto downToTheEdge = [&](const Window& mover) {
        Rect down = room;
        down.min.y = std::min(room.min.y, LowestInSight(workspace, ChainRect(mover), Reaches::ToTheEdge));
        return down;
    };
    // Its headers pack up a hair from the others, from the top of the room under the counters, so that those
    // that follow find the most room below them.
    const auto placeIn = [&](Window& mover, const Sights& sights) {
        // "main", which the player types into, never minimises for room, also open under a folded header.
        const bool keepsMainOpen = (&mover == framed && !mover.IsMinimized()) || OpenMainIn(workspace, mover);
        if ((!mover.IsMinimized() || keepsMainOpen) && PlaceClear(mover, room, sights))
            return true;
        if (keepsMainOpen)
            return PlaceClear(mover, downToTheEdge(mover), sights);
        return PlaceHeadersPacked(workspace, mover, room, sights);
    };
    std::vector<Window*> placeless;
    std::vector<Window*> cameIn;
    for (std::size_t at = 0; at < movers.size(); ++at) {
        Window& mover = *movers[at];
        const DrawnAt drawnBefore = drawn;
        ComeToFront(mover, drawn);
        // Sought while it is still out of the room, from where it wants to be: its top left corner, or in a
        // stair from the bottom its bottom left.
        const Sights clear = SightsBehind(workspace, mover, drawn);
        const MainsKept mains = stair == Stair::ForRunButtons ? MainsKept::Whole : MainsKept::AGrab;
        // The windows stand still while the sights are sought, so that each end's grabs serve every way of
        // keeping the run buttons.
        const std::array asked{GrabsAsked{mains, RunButtons::OfMain}, GrabsAsked{mains, RunButtons::OfEach},
                               GrabsAsked{MainsKept::RunButtons, RunButtons::OfEach},
                               GrabsAsked{MainsKept::RunButtons, RunButtons::OfMain}};
        const std::vector<Sights> left = GrabsKeptEach(workspace, mover, drawn, End::Left, asked);
        const std::vector<Sights> right = GrabsKeptEach(workspace, mover, drawn, End::Right, asked);
        const std::vector<Sights> outer = GrabsKeptEach(workspace, mover, drawn, End::Outer, asked);
        const Sights& fromTheLeft = left[0];
        const Sights& fromTheRight = right[0];
        const Sights& fromTheOuterEnds = outer[0];
        const std::array runButtonsKept{left[1], right[1], outer[1]};
        const std::array overMainsEndBesideRunButtons{left[2], right[2], outer[2]};
        const std::array overMainsEnd{left[3], right[3], outer[3]};
        const Rect chain = ChainRect(mover);
        if (from == StairFrom::TheTop)
            MoveChainBy(mover, Vec2(room.min.x, room.max.y) - Vec2(chain.min.x, chain.max.y));
        else
            MoveChainBy(mover, room.min - chain.min);
        // Where every place would hide the drone, it hides the drone rather than another's title bar; where
        // every place would leave a title bar without a grab, it may lie over those that the player left with
        // none beside the windows in front of them; where that leaves none either, a stair for main's run
        // buttons lies over the end of main's title bar past them. Each keeps the code windows' run buttons
        // in sight first where `buttons` asks, and covers them only where that leaves no place: a header
        // lies over the end of main's title bar, of which a grab is all that the player needs, before it
        // lies over another code window's run buttons.
        const auto overGrabless = [&](Window& mover, const Sights& sights) {
            return placeIn(mover,
                           BesideTitleBarsLeftWithoutAGrab(workspace, drawn, sights, leftWithoutAGrab));
        };
        const auto placedBy = [&](std::span<const Sights* const> tried, const auto& place) {
            return std::ranges::any_of(tried, [&](const Sights* sights) { return place(mover, *sights); }) ||
                   std::ranges::any_of(tried, [&](const Sights* sights) {
                       return place(mover, DroneSpared(workspace, *sights));
                   });
        };
        const std::array withRunButtons{&clear, &runButtonsKept[0], &runButtonsKept[1], &runButtonsKept[2]};
        const std::array ways{&clear, &fromTheLeft, &fromTheRight, &fromTheOuterEnds};
        const std::array mainsEndCovered{&overMainsEnd[0], &overMainsEnd[1], &overMainsEnd[2]};
        const std::array mainsEndCoveredBesideRunButtons{&overMainsEndBesideRunButtons[0],
                                                         &overMainsEndBesideRunButtons[1],
                                                         &overMainsEndBesideRunButtons[2]};
        const auto placedAnyWay = [&](std::span<const Sights* const> tried) {
            return placedBy(tried, placeIn) || placedBy(tried, overGrabless);
        };
        const bool mayHangPast =
            &mover == framed && !mover.IsMinimized() && mainWasLeft == MainWasLeft::PastTheRightEdge;
        const Rect pastTheEdge = PastTheRightEdge(workspace, mover, room);
        const auto hungPast = [&](Window& mover, const Sights& sights) {
            return PlaceClear(mover, pastTheEdge, sights);
        };
        // A lone header, main's too where it is folded, that finds no place within the screen beside the code
        // windows' run buttons may hang past the screen's right edge, as narrow as its buttons and the start
        // of its name let it, as little as finds it a place, a title bar's height at a time, or in a stair
        // from the bottom, where each lies just past the run buttons of the one below it, a gap at a time,
        // and never so far that it leaves no grab of it on the screen, by which the player drags it back, nor
        // its own run buttons.
        const bool headerMayHangPast = mover.IsMinimized() && !mover.DockedChild();
        // In a stair from the bottom, where the others took the rows below main's title bar, a header, a
        // page's or a code window's, may hang past the edge over the end of main's title bar too, beside
        // main's run buttons and a grab of its title bar, with its own run buttons still on the screen.
        const bool mayHangPastOverMain = headerMayHangPast && from == StairFrom::TheBottom;
        // So may a chain of headers alone, each of them as narrow as it may be, where every title bar of it
        // keeps its grab on the screen beside the edge; only where it was drawn in front of each window whose
        // title bar it lies over there, as the player left it: it comes to the front over none of them.
        const bool headersMayHangPast = headerMayHangPast || (mover.DockedChild() && OnlyHeaders(mover));
        const auto inFrontOfThoseItCovers = [&] {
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
        };
        const auto headerHungPast = [&](std::span<const Sights* const> tried) {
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
                const auto hung = [&](Window& mover, const Sights& sights) {
                    if (!mover.DockedChild())
                        return PlaceClear(mover, past, sights);
                    const Vec2 was = ChainRect(mover).min;
                    if (PlaceClear(mover, past, sights) && inFrontOfThoseItCovers())
                        return true;
                    MoveChainBy(mover, was - ChainRect(mover).min);
                    return false;
                };
                if (placedBy(tried, hung))
                    return true;
            }
            for (const auto& [link, width] : widths) {
                link->minimizedSize.x = width;
                link->UpdateSize();
            }
            return false;
        };
        const auto placed = [&] {
            const bool keepsEach = buttons == RunButtons::OfEach;
            return (keepsEach && placedAnyWay(withRunButtons)) ||
                   (keepsEach && mayHangPast && placedBy(withRunButtons, hungPast)) ||
                   (keepsEach && headersMayHangPast && headerHungPast(withRunButtons)) ||
                   (keepsEach && stair == Stair::ForRunButtons &&
                    placedAnyWay(mainsEndCoveredBesideRunButtons)) ||
                   (keepsEach && stair == Stair::ForRunButtons && mayHangPastOverMain &&
                    headerHungPast(mainsEndCoveredBesideRunButtons)) ||
                   placedAnyWay(ways) || (stair == Stair::ForRunButtons && placedAnyWay(mainsEndCovered));
        };
        if (placed()) {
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

} // namespace qeld::placement
