#include "workspace/view/turn_placement.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/headers_after_turn.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bar_taken.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace qeld {

using placement::IsPlaced;

namespace {

// Whether the window is put back where the player, not a turn's placement, left it.
bool LeftByThePlayer(std::span<const TurnedWindow> back, const Window& window) {
    const auto at =
        std::ranges::find(back, &window, [](const TurnedWindow& put) { return put.window.Get(); });
    return at != back.end() && !at->afterByATurn;
}

// Whether a window that the player has moved, opened or folded since the turn before, and left so where it
// stands this way up, is drawn in front of the window's chain over what the screen shows of its title bar:
// the player covered it so, whatever placement laid the window itself there. One that the turn before put
// back too stood there already when a turn laid the window under it.
bool CoveredByThePlayerSince(const Workspace& workspace, std::span<const TurnedWindow> back,
                             const Window& window) {
    const std::optional<engine::Rect> shown =
        placement::Reach(workspace).Shown(placement::TitleBarOf(window));
    if (!shown)
        return false;
    const auto changedSince = [&](const Window& link) {
        const auto at =
            std::ranges::find(back, &link, [](const TurnedWindow& put) { return put.window.Get(); });
        return at != back.end() && !at->afterByATurn && !at->beforePutBack;
    };
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    const int place = placement::DrawnPlace(drawn, placement::ChainTop(window));
    return std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& other) {
        if (other.second <= place)
            return false;
        for (const Window* link = other.first; link; link = link->DockedChild()) {
            if (changedSince(*link) && WindowContainerRect(*link).Overlaps(*shown))
                return true;
        }
        return false;
    });
}

// The chains whose run buttons lie under a window drawn in front as the player saw them. A window that the
// player has docked since under a chain put back hangs where that chain brought it, where the player never
// saw it: the run buttons that it alone lies over lay clear as the player last saw them. So too a chain put
// back, and drawn again where it was among the others this way up, in front of one that is not, as a code
// window opened since, which the player had drawn in front of it before the turn: the player never saw it
// over those run buttons.
std::vector<const Window*> RunButtonsSeenUnder(const Workspace& workspace, const StackingKept& stacking,
                                               std::span<const TurnedWindow> back) {
    const auto isBack = [&](const Window& window) {
        return std::ranges::find(back, &window, [](const TurnedWindow& put) { return put.window.Get(); }) !=
               back.end();
    };
    const auto drawnBehindItBefore = [&](const Window& other, const Window& top) {
        const int otherBefore = stacking.DrawnPlaceOf(other);
        return isBack(other) && !isBack(top) && otherBefore >= 0 && stacking.DrawnPlaceOf(top) > otherBefore;
    };
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    std::vector<const Window*> under = RunButtonsThemselvesUnder(workspace);
    std::erase_if(under, [&](const Window* top) {
        const int place = placement::DrawnPlace(drawn, *top);
        std::vector<engine::Rect> seen;
        for (const auto& [other, otherPlace] : drawn) {
            if (other == top || !IsPlaced(*other) || otherPlace <= place || drawnBehindItBefore(*other, *top))
                continue;
            for (const Window* link = other; link; link = link->DockedChild()) {
                if (!isBack(*other) || isBack(*link))
                    seen.push_back(WindowContainerRect(*link));
            }
        }
        for (const Window* link = top; link; link = link->DockedChild()) {
            if (placement::ButtonsUnder(seen, placement::RunButtonsShown(workspace, *link)))
                return false;
        }
        return true;
    });
    return under;
}

// Main that the player left open, put back under another view, that folded as it came back into view where a
// window that the player has moved since still stood in its way this way up, comes back open where that
// window has made way for it since, as a window that the turn folds anyway does: it settles again from where
// it was put back, and stays folded where it finds no place open even so. What came to the front for it.
BroughtIntoView OpenMainAgainWhereTheOthersMadeWay(Workspace& workspace, std::span<Window* const> mainPutBack,
                                                   const placement::StandsHeld& asPutBack) {
    if (mainPutBack.empty() || placement::OpenMain(workspace))
        return {};
    std::vector<Window*> tops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent())
            tops.push_back(window);
    }
    const placement::StandsHeld folded(tops);
    const placement::DrawingOrder foldedOrder(workspace);
    asPutBack.PutBack(workspace);
    BroughtIntoView again = BringCutChainsIntoView(workspace, mainPutBack);
    if (placement::OpenMain(workspace))
        return again;
    folded.PutBack(workspace);
    foldedOrder.Restore();
    return {};
}

} // namespace

std::vector<TurnedWindow> PlaceAfterTurn(Workspace& workspace, StackingKept& stacking,
                                         std::span<const Window* const> leftUnder,
                                         std::span<const TurnedWindow> back, BackUnder view,
                                         std::span<const Window* const> outOfSight) {
    std::vector<Window*> staying;
    // Those put back under another view than the one that the turn left.
    std::vector<Window*> elsewhere;
    // Those put back under that view: one whose title bar the player could grab stands again just so; one
    // that the player's own pan or zoom had left out of reach moves as little as brings its title bar back
    // within reach.
    std::vector<Window*> outOfReach;
    // Those put back under that view, as the player last saw them on this screen, under the strip's items
    // too: the turn brings none of them there.
    std::vector<engine::Ref<Window>> asLeft;
    std::vector<TurnedWindow> turned;
    // What the player left under a window drawn in front stays so: under one before the turn, or put back
    // under one put back too, as the player last saw them this way up. One that lay so this way up only as
    // the turn before kept it from the other way up, where it has since come out, lies there by no choice
    // of the player's: it makes way as any other.
    const auto leftUnderBefore = [&](const Window& window) {
        return std::ranges::find(leftUnder, &window) != leftUnder.end();
    };
    const auto isBack = [&](const Window& window) {
        return std::ranges::find(back, &window, [](const TurnedWindow& put) { return put.window.Get(); }) !=
               back.end();
    };
    // A chain whose top is put back, but that has taken on windows since, stands no longer as the player
    // left it: what hangs under it now may lie over another's title bar, where it makes way.
    const auto chainPutBack = [&](const Window& window) {
        for (const Window* link = &placement::ChainTop(window); link; link = link->DockedChild()) {
            if (!isBack(*link))
                return false;
        }
        return true;
    };
    std::vector<const Window*> putBack;
    std::vector<const Window*> underAsKept;
    const std::vector<const Window*> buttonsUnderAsPutBack = RunButtonsThemselvesUnder(workspace);
    // Out of sight as the player last saw it this way up, with nothing seen over it.
    std::vector<const Window*> unseen;
    for (const TurnedWindow& window : back) {
        if (chainPutBack(*window.window))
            putBack.push_back(window.window.Get());
        if (window.underAsKept && !leftUnderBefore(*window.window))
            underAsKept.push_back(window.window.Get());
        if (window.outOfSightAfter)
            unseen.push_back(window.window.Get());
        // Put back where a turn back after a pan left it, with run buttons that the player saw before this
        // turn under a window put back too: they lay so only as a turn kept them, under a view that the
        // player saw only as panned, and its chain makes way as any other.
        if (window.afterUnderAMovedView && !window.runButtonsUnderBefore &&
            placement::Among(buttonsUnderAsPutBack, placement::ChainTop(*window.window)))
            underAsKept.push_back(window.window.Get());
    }
    // A chain put back in front of another put back, over a title bar of its links, that the player left
    // drawn behind that one this way up: the player has stacked them anew since, so the title bar lies
    // under it by no choice of the player's, and the chain no longer stands as the player left it there.
    // They are taken as drawn when the screen turned, before this placement moves any: its own restacking,
    // as main going behind the others to come into reach, is no choice of the player's.
    const placement::DrawnAt drawnAsTheyCame = placement::DrawnNow(workspace);
    const auto stackedAsLeft = [&](const Window& top) {
        const auto at =
            std::ranges::find(back, &top, [](const TurnedWindow& put) { return put.window.Get(); });
        return at == back.end() ? -1 : at->stackedAfter;
    };
    const auto restackedOver = [&](const Window& front, const Window& behind) {
        if (placement::DrawnPlace(drawnAsTheyCame, front) <= placement::DrawnPlace(drawnAsTheyCame, behind) ||
            stackedAsLeft(front) < 0 || stackedAsLeft(behind) < 0 ||
            stackedAsLeft(front) > stackedAsLeft(behind))
            return false;
        const engine::Rect chain = placement::ChainRect(front);
        for (const Window* link = &behind; link; link = link->DockedChild()) {
            if (chain.Overlaps(placement::TitleBarOf(*link)))
                return true;
        }
        return false;
    };
    const auto underARestackedChain = [&](const Window& window) {
        const Window& top = placement::ChainTop(window);
        return std::ranges::any_of(putBack, [&](const Window* other) {
            return !other->DockedParent() && restackedOver(*other, top);
        });
    };
    const auto overARestackedChain = [&](const Window& window) {
        const Window& top = placement::ChainTop(window);
        return std::ranges::any_of(putBack, [&](const Window* other) {
            return !other->DockedParent() && restackedOver(top, *other);
        });
    };
    std::vector<const Window*> under(leftUnder.begin(), leftUnder.end());
    std::vector<const Window*> putBackUnder = TitleBarsUnderWindowsInFront(workspace, putBack);
    // Under the view that the turn left, the screen shows those put back as the player left them, who saw no
    // grab of them past its edge. One that a turn's placement left so makes way as any other, unless the
    // player has since laid a window over it there, where it stays from then on as the player left it.
    std::vector<const Window*> coveredSince;
    if (view == BackUnder::TheSameView) {
        for (const Window* window :
             TitleBarsUnderWindowsInFront(workspace, putBack, GrabsPastTheEdge::OutOfReach)) {
            if (placement::Among(putBackUnder, *window))
                continue;
            if (LeftByThePlayer(back, *window)) {
                putBackUnder.push_back(window);
            } else if (CoveredByThePlayerSince(workspace, back, *window)) {
                putBackUnder.push_back(window);
                coveredSince.push_back(window);
            }
        }
    }
    for (const Window* window : putBackUnder) {
        if (!placement::Among(underAsKept, *window) && !placement::Among(unseen, *window) &&
            !underARestackedChain(*window))
            under.push_back(window);
    }
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window))
            continue;
        const auto putBack =
            std::ranges::find(back, window, [](const TurnedWindow& put) { return put.window.Get(); });
        if (putBack != back.end()) {
            staying.push_back(window);
            if (view == BackUnder::AnotherView)
                elsewhere.push_back(window);
            else
                asLeft.emplace_back(window);
            if (view == BackUnder::TheSameView)
                outOfReach.push_back(window);
            turned.push_back(*putBack);
            turned.back().outOfSightBefore = placement::Among(outOfSight, *window);
            turned.back().stackedBefore = stacking.DrawnPlaceOf(placement::ChainTop(*window));
            // One that docked again as it was put back was drawn apart before, where it stands again when
            // the screen turns back.
            if (window->DockedParent() && stacking.DrawnPlaceOf(*window) >= 0)
                turned.back().stackedBefore = stacking.DrawnPlaceOf(*window);
            continue;
        }
        const WindowStand stands = StandOf(workspace, *window);
        turned.push_back({window, stands, stands});
        turned.back().outOfSightBefore = placement::Among(outOfSight, *window);
        turned.back().stackedBefore = stacking.DrawnPlaceOf(placement::ChainTop(*window));
        // The room that the last placement found is not there this way up.
        window->automaticHeightCap = 0;
    }
    // Where the player left main, before it comes into reach.
    const Window* framed = placement::FramedChain(workspace);
    const placement::MainWasLeft mainWasLeft =
        framed && IsPlaced(*framed) &&
                placement::ChainRect(*framed).max.x > placement::ScreenIn(workspace).max.x
            ? placement::MainWasLeft::PastTheRightEdge
            : placement::MainWasLeft::WithinTheRightEdge;
    // The chains whose run buttons the player saw under a window drawn in front, before any of them moves.
    const std::vector<const Window*> buttonsLeftUnder = RunButtonsSeenUnder(workspace, stacking, back);
    std::vector<Window*> cameToFront;
    const auto drawnAsBrought = [&](const BroughtIntoView& brought) {
        std::ranges::copy(brought.cameToFront, std::back_inserter(cameToFront));
        std::ranges::copy(brought.leftUnderMain, std::back_inserter(under));
        if (!brought.wentBehind)
            return;
        stacking.KeepBehind(*brought.wentBehind);
        // Main went behind the others only to hang this way up: the turn back draws it where the player had
        // it among them again.
        const auto at = std::ranges::find(turned, brought.wentBehind,
                                          [](const TurnedWindow& window) { return window.window.Get(); });
        if (at != turned.end() && at->drawnBefore < 0)
            at->drawnBefore = stacking.DrawnPlaceOf(*brought.wentBehind);
    };
    std::vector<Window*> mainPutBack;
    if (placement::OpenMain(workspace)) {
        std::ranges::copy_if(elsewhere, std::back_inserter(mainPutBack),
                             [&](const Window* top) { return top == placement::FramedChain(workspace); });
    }
    const placement::StandsHeld mainAsPutBack(mainPutBack);
    drawnAsBrought(BringCutChainsIntoView(workspace, elsewhere));
    // A turn leaves every title bar in reach.
    drawnAsBrought(BringCutChainsIntoView(workspace, outOfReach, WhatIsCut::TheTitleBar, unseen));
    const auto keepInFront = [&](std::span<Window* const> tops) {
        for (const Window* top : tops) {
            stacking.KeepInFront(*top);
            const auto at = std::ranges::find(turned, top,
                                              [](const TurnedWindow& window) { return window.window.Get(); });
            if (at != turned.end())
                at->drawnBefore = stacking.DrawnPlaceOf(*top);
        }
    };
    keepInFront(cameToFront);
    // One that came to the front lies no longer under the window that the player left it under.
    std::erase_if(under, [&](const Window* window) {
        return std::ranges::find(cameToFront, &placement::ChainTop(*window)) != cameToFront.end();
    });
    // The same share of the shorter side shows, so what lay along the longer one may now be off the screen,
    // and a window laid out across the longer one may be wider than the shorter. Code windows fit their
    // height to the room below them first, where they keep growing with their code.
    KeepWindowsInView(workspace, WindowsOutOfView::All, staying);
    FitWindowsToView(workspace, workspace.framing.LeastReadingZoom(), staying);
    FoldLinksOutOfReach(workspace, staying);
    KeepSightsClear(workspace, Crowded::CoverLeast, staying);
    drawnAsBrought(OpenMainAgainWhereTheOthersMadeWay(workspace, mainPutBack, mainAsPutBack));
    KeepTitleBarsOffTheStrip(workspace, UnderTheStrip::NewlyCovered, asLeft);
    // Where a title bar has come to lie under a window drawn in front, as where that one made way or came
    // into reach, it makes way in turn; one that stands again as the player left it this way up is made way
    // for instead, where the one over it came there in this placement.
    // Each is drawn where the turn leaves it, not in front where folding it brought it.
    stacking.Restore();
    // One whose title bar the player never saw where it stands makes way as any other.
    const auto standsAsPutBack = [&](const TurnedWindow& window) {
        return placement::Stays(staying, *window.window) && chainPutBack(*window.window) &&
               StandOf(workspace, *window.window).SameAs(window.after) &&
               !placement::Among(underAsKept, *window.window) && !placement::Among(unseen, *window.window) &&
               !overARestackedChain(*window.window);
    };
    const auto putBackAsATurnLeftIt = [&](const Window& window) {
        const auto at = std::ranges::find(turned, &window,
                                          [](const TurnedWindow& turned) { return turned.window.Get(); });
        return at != turned.end() && at->afterByATurn && standsAsPutBack(*at);
    };
    // Put back into the layout that the turn before laid out anew, which the player saw only under a view
    // moved since: where it stands there, that turn laid it so, whether it moved it or left it in place.
    const auto putBackAsLaidUnderAMovedView = [&](const Window& window) {
        const auto at = std::ranges::find(turned, &window,
                                          [](const TurnedWindow& turned) { return turned.window.Get(); });
        return at != turned.end() && at->afterUnderAMovedView && standsAsPutBack(*at);
    };
    // A title bar put back where a turn's placement left it, under windows that it left there too, with no
    // grab of it on the screen: the player's pan since took its grab past the edge, and it makes way as any
    // other. So too under windows that stood there already, where that turn laid the title bar under them
    // with a grab of it, and the player saw them so only under the view that took the grab past the edge.
    // One that the player has covered since stays as the player left it. Its grab is sought among the windows
    // as they were put back: a chain put back that this placement has moved over it since, as one coming into
    // reach, neither took its grab nor lies there by the player's choice, and makes way for it in turn.
    const auto movedOverHere = [&](const Window& other) {
        const auto at =
            std::ranges::find(turned, &other, [](const TurnedWindow& turned) { return turned.window.Get(); });
        return at != turned.end() && isBack(other) && !StandOf(workspace, other).SameAs(at->after);
    };
    // A window put back that the player last saw out of sight, past the screen's edge, and that this
    // placement has brought into view over it, lies there by no choice of the player's: where windows that
    // the turn left there lie over it too, it keeps the title bar from making way no more than they do; alone
    // over it, it makes way for it.
    const auto broughtFromOutOfSight = [&](const Window& window) {
        return placement::Among(unseen, window) && movedOverHere(window);
    };
    const auto outOfReachAsTurned = [&](const Window& window) {
        if (!putBackAsATurnLeftIt(window) || placement::Among(under, window))
            return false;
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        placement::DrawnAt asPutBack = drawn;
        std::erase_if(asPutBack, [&](const placement::DrawnAt::value_type& other) {
            return other.first != &placement::ChainTop(window) && movedOverHere(*other.first);
        });
        if (TakenOnTheScreen(workspace, window, asPutBack))
            return false;
        const bool laidUnderAMovedView = putBackAsLaidUnderAMovedView(window);
        const engine::Rect titleBar = placement::TitleBarOf(window);
        const int place = placement::DrawnPlace(drawn, placement::ChainTop(window));
        const auto over = [&](const placement::DrawnAt::value_type& other) {
            return other.second > place && placement::ChainRect(*other.first).Overlaps(titleBar);
        };
        return std::ranges::all_of(drawn,
                                   [&](const placement::DrawnAt::value_type& other) {
                                       return !over(other) || putBackAsATurnLeftIt(*other.first) ||
                                              movedOverHere(*other.first) ||
                                              (laidUnderAMovedView &&
                                               putBackAsLaidUnderAMovedView(*other.first));
                                   }) &&
               std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& other) {
                   return over(other) && !broughtFromOutOfSight(*other.first);
               });
    };
    // A title bar put back under another view, where a bar has come to lie over the grab that the windows in
    // front of it leave: the player's pan moved the bars over it, not the player the windows, and it makes
    // way as any other.
    const auto grabUnderABar = [&](const Window& window) {
        if (view != BackUnder::AnotherView || placement::Among(under, window) ||
            TakenOnTheScreen(workspace, window))
            return false;
        const engine::Rect titleBar = placement::TitleBarOf(window);
        return std::ranges::any_of(placement::BarsOverWindows(workspace),
                                   [&](const engine::Rect& bar) { return bar.Overlaps(titleBar); });
    };
    // Whether a chain put back where a turn's placement left it is drawn in front of one of which `covers`
    // holds, given the rectangle of the chain in front.
    const auto putBackInFrontOf = [&](const Window& window, const auto& covers) {
        if (!putBackAsATurnLeftIt(window))
            return false;
        const Window& top = placement::ChainTop(window);
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const int place = placement::DrawnPlace(drawn, top);
        const engine::Rect chain = placement::ChainRect(top);
        return std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& other) {
            return other.second < place && covers(*other.first, chain);
        });
    };
    // A chain put back where a turn's placement left it, drawn in front of a title bar that makes way so,
    // with a window brought from out of sight over it too: that turn laid the chain there, and the brought
    // window, which makes way for the chain's own title bar, keeps it standing no more than it keeps the
    // title bar under it; it makes way for that title bar as any other.
    const auto overATitleBarMakingWay = [&](const Window& window) {
        return putBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
            const engine::Rect titleBar = placement::TitleBarOf(other);
            if (!chain.Overlaps(titleBar) || !outOfReachAsTurned(other))
                return false;
            const placement::DrawnAt drawn = placement::DrawnNow(workspace);
            const int behind = placement::DrawnPlace(drawn, other);
            return std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& brought) {
                return brought.second > behind && broughtFromOutOfSight(*brought.first) &&
                       placement::ChainRect(*brought.first).Overlaps(titleBar);
            });
        });
    };
    // One drawn in front of the run buttons of one that the player has moved since: the turn, not the
    // player, laid it there, and it makes way for them as any other.
    const auto overRunButtonsMovedSince = [&](const Window& window) {
        return putBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
            if (chainPutBack(other))
                return false;
            for (const Window* link = &other; link; link = link->DockedChild()) {
                if (placement::ButtonsUnder(std::span(&chain, 1),
                                            placement::RunButtonsShown(workspace, *link)))
                    return true;
            }
            return false;
        });
    };
    // One drawn in front of the title bar of one put back too that this placement has moved since, as main
    // going up off the strip: the turn laid them so, not the player, and it makes way for that title bar as
    // any other.
    const auto overATitleBarMovedHere = [&](const Window& window) {
        return putBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
            if (!chainPutBack(other))
                return false;
            const auto at = std::ranges::find(turned, &other,
                                              [](const TurnedWindow& turned) { return turned.window.Get(); });
            if (at == turned.end() || StandOf(workspace, other).SameAs(at->after))
                return false;
            for (const Window* link = &other; link; link = link->DockedChild()) {
                if (chain.Overlaps(placement::TitleBarOf(*link)))
                    return true;
            }
            return false;
        });
    };
    std::vector<Window*> standing;
    std::vector<const Window*> makingWay;
    for (const TurnedWindow& window : turned) {
        const bool makesWay = outOfReachAsTurned(*window.window);
        if (makesWay)
            makingWay.push_back(window.window.Get());
        if (standsAsPutBack(window) && !makesWay && !grabUnderABar(*window.window) &&
            !overRunButtonsMovedSince(*window.window) && !overATitleBarMovedHere(*window.window) &&
            !overATitleBarMakingWay(*window.window))
            standing.push_back(window.window.Get());
    }
    // A title bar that the player left under a window stays so only as the player left it: where the moves of
    // the turn lay a window over its run buttons too, which the player saw, it makes way as any other.
    const std::vector<const Window*> buttonsUnder = RunButtonsThemselvesUnder(workspace);
    std::erase_if(under, [&](const Window* window) {
        const Window& top = placement::ChainTop(*window);
        return placement::Among(buttonsUnder, top) && !placement::Among(buttonsLeftUnder, top);
    });
    DrawBackWhereThatLeavesAllClear(workspace, stacking, turned, under, buttonsLeftUnder);
    DrawBehindTitleBarsThatStand(workspace, stacking, turned, standing, under);
    keepInFront(UncoverTitleBarsUnderWindowsInFront(workspace, under, putBack, standing, mainWasLeft));
    keepInFront(BackInFrontOfMain(workspace, cameToFront));
    OffTheDroneWhereTheOthersLeaveRoom(workspace, turned, standing);
    OffTitleBarsWhereTheOthersLeaveRoom(workspace, turned, standing);
    DrawBackOff(workspace, stacking, turned, standing, DrawnBackFor::RunButtons);
    DrawBackOff(workspace, stacking, turned, standing, DrawnBackFor::TitleBars);
    // Once the headers that came into reach with it have made way, a chain that came to the front over a
    // title bar that stands, and found no place behind that shows its run buttons, may leave all clear again
    // drawn where the player had it, as main at the back with its run buttons under the others as the player
    // left them.
    DrawBackWhereThatLeavesAllClear(workspace, stacking, turned, under, buttonsLeftUnder);
    DrawOverWindowsOnItsRunButtons(workspace, stacking, turned, standing, under);
    // One that made way as a turn laid it, and that still has no grab of its title bar, has the headers over
    // it slide aside for it.
    for (const Window* window : makingWay)
        HeadersOverItSlideAside(workspace, *window);
    workspace.WindowsStandAsTurned(std::move(asLeft));
    for (TurnedWindow& window : turned) {
        const WindowStand came = std::exchange(window.after, StandOf(workspace, *window.window));
        window.afterByATurn = window.afterByATurn || !came.SameAs(window.after);
        // One that the player covered where a turn laid it, and that stays there under the cover, stands
        // from now on where the player left it.
        if (placement::Among(coveredSince, *window.window) && placement::Among(under, *window.window) &&
            came.SameAs(window.after))
            window.afterByATurn = false;
        // One put back stands as the turn before left it: it lies under one only as that turn kept it, unless
        // it lay so the other way up only as a turn kept it there, when the player left it so this way up.
        const bool keptBefore = window.keptUnder;
        const bool keptThereBefore = window.underAsKept;
        window.keptUnder = leftUnderBefore(*window.window);
        window.underAsKept = window.keptUnder && keptBefore && !keptThereBefore;
        // Put back, it stood where the last turn left it, which laid it out anew where it had not put it
        // back, and the player saw it so only under a view moved since.
        window.beforeUnderAMovedView =
            view == BackUnder::AnotherView && isBack(*window.window) && !window.beforePutBack;
        window.afterPutBack = isBack(*window.window);
    }
    return turned;
}

} // namespace qeld
