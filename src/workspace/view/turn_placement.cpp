#include "workspace/view/turn_placement.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace qeld {

namespace {

constexpr float SAME = 0.01f;

// A docked window stands where its chain hangs it, which no measuring of the container moves.
WindowStand StandOf(const Workspace& workspace, const Window& window) {
    const engine::Vec2 farm =
        window.DockedParent() ? engine::Vec2(0) : workspace.farmPosition.AnchoredPosition();
    return {window.GetRect().AnchoredPosition() - farm,
            window.playerSetSize,
            window.automaticHeightCap,
            window.IsMinimized(),
            window.minimizedSize.x,
            window.DockedParent()};
}

bool IsPlaced(const Window& window) {
    return window.IsActiveAndEnabled() && !window.IsFullscreen();
}

// Whether the window is put back where the player, not a turn's placement, left it.
bool LeftByThePlayer(std::span<const TurnedWindow> back, const Window& window) {
    const auto at =
        std::ranges::find(back, &window, [](const TurnedWindow& put) { return put.window.Get(); });
    return at != back.end() && !at->afterByATurn;
}

// Whether a finger finds a grab of the window's title bar on the screen, clear of the bars and of the windows
// drawn in front of its chain.
bool TakenOnTheScreen(const Workspace& workspace, const Window& window) {
    const placement::Reach reach(workspace);
    const engine::Rect titleBar = placement::TitleBarOf(window);
    const std::optional<engine::Rect> shown = reach.Shown(titleBar);
    if (!shown)
        return false;
    std::vector<engine::Rect> over = placement::BarsOverWindows(workspace);
    std::ranges::copy(placement::InFrontOf(placement::ChainTop(window), placement::DrawnNow(workspace)),
                      std::back_inserter(over));
    return placement::HasAGrab(titleBar, *shown, over, reach.pixel);
}

// What the windows drawn in front leave covered: the title bars with no grab on the screen, and the chains
// with a code window's run buttons under a window.
struct Covered {
    std::vector<const Window*> withoutAGrab;
    std::vector<const Window*> runButtonsUnder;

    explicit Covered(const Workspace& workspace) {
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        withoutAGrab = placement::WithoutAGrabOnTheScreen(workspace, drawn);
        for (const auto& [top, place] : drawn) {
            if (IsPlaced(*top) && placement::RunButtonsUnderAWindowInFront(workspace, *top, drawn))
                runButtonsUnder.push_back(top);
        }
    }

    // Fewer run buttons under a window, and no title bar or run buttons newly covered for that.
    bool LessThan(const Covered& before) const {
        return runButtonsUnder.size() < before.runButtonsUnder.size() && Within(before);
    }

    // Fewer title bars without a grab, and no title bar or run buttons newly covered for that.
    bool FewerGrablessThan(const Covered& before) const {
        return withoutAGrab.size() < before.withoutAGrab.size() && Within(before);
    }

    // No title bar or run buttons newly covered.
    bool NoMoreThan(const Covered& before) const { return Within(before); }

private:
    bool Within(const Covered& before) const {
        const auto within = [](std::span<const Window* const> now, std::span<const Window* const> was) {
            return std::ranges::all_of(now,
                                       [&](const Window* window) { return placement::Among(was, *window); });
        };
        return within(runButtonsUnder, before.runButtonsUnder) && within(withoutAGrab, before.withoutAGrab);
    }
};

// The chains with a code window's run buttons themselves under a window drawn in front, not only the edge of
// its title bar above or below them.
std::vector<const Window*> RunButtonsThemselvesUnder(const Workspace& workspace) {
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    std::vector<const Window*> under;
    for (const auto& [top, place] : drawn) {
        if (IsPlaced(*top) && placement::RunButtonsThemselvesUnderAWindowInFront(workspace, *top, drawn))
            under.push_back(top);
    }
    return under;
}

// Drawn where it was, behind windows that now lie over what it kept clear of them in front, an open chain
// that this placement moved and that hides more than an edge of the drone or a title bar drawn behind it
// takes the nearest place that hides none of them, where that leaves as many title bars a grab and run
// buttons in sight, or where `accepts` holds, where it is given; else it stays. False where it hides one
// still.
template <typename Accepts>
bool SettleBehind(Workspace& workspace, Window& top, const Accepts& accepts,
                  std::span<const engine::Rect> keptClear = {}) {
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    // An open window hides only more than an edge of the drone, as where a placement has put it.
    Sights sights = placement::BarsKept(
        workspace, placement::Cores(workspace, placement::SightsAround(workspace, top, true, false)));
    const int place = placement::DrawnPlace(drawn, top);
    for (const auto& [other, at] : drawn) {
        for (const Window* link = other; at < place && IsPlaced(*other) && link; link = link->DockedChild())
            sights.kept.push_back(placement::TitleBarOf(*link));
    }
    if (top.IsMinimized() || !CoversKept(placement::ChainRect(top), sights))
        return true;
    std::ranges::copy(keptClear, std::back_inserter(sights.kept));
    Window* const self = &top;
    const placement::StandsHeld stood(std::span(&self, 1));
    if (placement::PlaceClear(top, RoomInView(workspace), sights) && accepts())
        return true;
    stood.PutBack(workspace);
    return false;
}

void SettleBehind(Workspace& workspace, Window& top, const Covered& before) {
    SettleBehind(workspace, top, [&] { return Covered(workspace).LessThan(before); });
}

// What a chain drawn back where the player had it leaves fewer of.
enum class DrawnBackFor {
    RunButtons,
    TitleBars,
};

// A chain that the placement brought to the front, and that lies there over a code window's run buttons, or
// over a title bar that it leaves no grab, is drawn again where the player had it among the others, where
// that leaves fewer of them covered and no title bar, nor run buttons, newly covered: behind the window in
// front of it, one that this placement may move goes up or down to the nearest place that gives each of its
// own title bars a grab. Drawn back for run buttons, a title bar that comes into reach may keep a grab and
// its own run buttons beside it, and the chain settles clear of the drone behind the windows now in front of
// it.
void DrawBackOff(Workspace& workspace, StackingKept& stacking, std::span<TurnedWindow> turned,
                 std::span<Window* const> standing, DrawnBackFor what) {
    const bool forRunButtons = what == DrawnBackFor::RunButtons;
    const std::vector<const Window*> inFront = stacking.KeptInFront();
    for (const Window* top : inFront | std::views::reverse) {
        const Covered before(workspace);
        if (forRunButtons ? before.runButtonsUnder.empty() : before.withoutAGrab.empty())
            return;
        const auto fewerCovered = [&] {
            const Covered now(workspace);
            return forRunButtons ? now.LessThan(before) : now.FewerGrablessThan(before);
        };
        const auto at =
            std::ranges::find(turned, top, [](const TurnedWindow& window) { return window.window.Get(); });
        const bool mayMove = at != turned.end() && !placement::Stays(standing, *at->window);
        stacking.LeaveTheFront(*top);
        if (!fewerCovered() &&
            !(mayMove && placement::SlideUpOrDownToGrabsBehind(
                             workspace, *at->window, placement::DrawnNow(workspace), {}, fewerCovered))) {
            stacking.BackToTheFront();
            continue;
        }
        if (at == turned.end())
            continue;
        at->drawnBefore = -1;
        if (forRunButtons && !placement::Stays(standing, *at->window))
            SettleBehind(workspace, *at->window, before);
    }
}

// A chain that came to the front as it came into reach, over the title bars or run buttons of windows that
// stand, is drawn where the player had it among them before any of them makes way for it, where that alone
// leaves every title bar a grab and all run buttons in sight, but those that the player left under a window:
// no window that stands need move for one that the turn brought in.
void DrawBackWhereThatLeavesAllClear(Workspace& workspace, StackingKept& stacking,
                                     std::span<TurnedWindow> turned, std::span<const Window* const> leftUnder,
                                     std::span<const Window* const> buttonsLeftUnder) {
    const auto allClear = [&] {
        const Covered now(workspace);
        return std::ranges::all_of(now.withoutAGrab,
                                   [&](const Window* link) { return placement::Among(leftUnder, *link); }) &&
               std::ranges::all_of(now.runButtonsUnder, [&](const Window* top) {
                   return placement::Among(buttonsLeftUnder, *top);
               });
    };
    const std::vector<const Window*> inFront = stacking.KeptInFront();
    for (const Window* top : inFront | std::views::reverse) {
        if (allClear())
            return;
        stacking.LeaveTheFront(*top);
        if (!allClear()) {
            stacking.BackToTheFront();
            continue;
        }
        const auto at =
            std::ranges::find(turned, top, [](const TurnedWindow& window) { return window.window.Get(); });
        if (at != turned.end())
            at->drawnBefore = -1;
    }
}

// A chain that this placement may move, and that has come to lie in front of the title bar of a window that
// stands as the player left it, is drawn behind that window, and behind every other such one, where that
// leaves fewer title bars without a grab, and no title bar, its own among them, nor run buttons newly
// covered: the window that stands keeps its place rather than make way for one that the player did not put
// there. One that came into reach in front of the others, where no run buttons lie under a window, goes
// behind so too, moving up or down behind the windows in front to the nearest place that gives its own title
// bars a grab. A turn back draws the chain where it was again.
void DrawBehindTitleBarsThatStand(Workspace& workspace, StackingKept& stacking,
                                  std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                  std::span<const Window* const> under) {
    for (TurnedWindow& moving : turned) {
        Window* top = moving.window.Get();
        if (!top || !IsPlaced(*top) || top->DockedParent() || placement::Stays(standing, *top))
            continue;
        // One that came into reach in front of the others.
        const bool keptInFront = placement::Among(stacking.KeptInFront(), *top);
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const int place = placement::DrawnPlace(drawn, *top);
        const engine::Rect chain = placement::ChainRect(*top);
        std::optional<int> behind;
        for (const Window* other : standing) {
            const int at = placement::DrawnPlace(drawn, *other);
            for (const Window* link = other; !other->DockedParent() && at < place && link;
                 link = link->DockedChild()) {
                if (!placement::Among(under, *link) && chain.Overlaps(placement::TitleBarOf(*link)))
                    behind = std::min(behind.value_or(at), at);
            }
        }
        if (!behind)
            continue;
        const Covered before(workspace);
        const auto chainsUnder = [&] {
            const placement::DrawnAt now = placement::DrawnNow(workspace);
            return std::ranges::count_if(now, [&](const placement::DrawnAt::value_type& at) {
                return IsPlaced(*at.first) && placement::TitleBarUnderAWindowInFront(*at.first, now, under);
            });
        };
        // Where it came in front over run buttons, drawing it back where the player had it shows them.
        if (keptInFront && !before.runButtonsUnder.empty())
            continue;
        const auto underBefore = chainsUnder();
        StackingKept::Kept kept = stacking.Keep();
        stacking.DrawAt(*top, *behind);
        // Where it lay only over the edge of such a title bar, which kept a grab, drawn behind it leaves that
        // title bar whole, and the window that stands need not move away from it, where no other title bar,
        // its own among them, comes under an edge for that, and it settles clear of the drone there.
        const auto fewerUnder = [&] {
            return Covered(workspace).NoMoreThan(before) && chainsUnder() < underBefore;
        };
        // The windows in front that it does not only touch at a title bar's edge, which it keeps clear of.
        std::vector<engine::Rect> inFront;
        const placement::DrawnAt drawnBehind = placement::DrawnNow(workspace);
        for (const auto& [other, at] : drawnBehind) {
            if (at > placement::DrawnPlace(drawnBehind, *top) && IsPlaced(*other) &&
                !(placement::Stays(standing, *other) && chain.Overlaps(placement::TitleBarOf(*other))))
                inFront.push_back(placement::ChainRect(*other));
        }
        const auto fewerGrabless = [&] { return Covered(workspace).FewerGrablessThan(before); };
        const auto slidBehind = [&] {
            return placement::SlideUpOrDownToGrabsBehind(workspace, *top, placement::DrawnNow(workspace),
                                                         under, fewerGrabless);
        };
        const bool behindNow =
            keptInFront
                ? fewerGrabless() || slidBehind()
                : fewerGrabless() || (fewerUnder() && SettleBehind(workspace, *top, fewerUnder, inFront));
        if (behindNow) {
            if (moving.drawnBefore < 0)
                moving.drawnBefore = stacking.DrawnPlaceOf(*top);
            continue;
        }
        if (keptInFront)
            stacking.DrawAsKept(std::move(kept));
        else
            stacking.DrawAt(*top, place);
    }
}

// A chain that this placement moved, whose code window's run buttons have come to lie under a window that
// stands, is drawn in front of that window, but behind those in front of both, where that leaves fewer run
// buttons under a window and no title bar, nor any other run buttons, newly covered: the window that stands
// keeps its place, and the run buttons that came under it show again. A turn back draws the chain where it
// was again.
void DrawOverWindowsOnItsRunButtons(Workspace& workspace, StackingKept& stacking,
                                    std::span<TurnedWindow> turned, std::span<Window* const> standing) {
    for (TurnedWindow& moving : turned) {
        Window* top = moving.window.Get();
        if (!top || !IsPlaced(*top) || top->DockedParent() || placement::Stays(standing, *top) ||
            placement::Among(stacking.KeptInFront(), *top))
            continue;
        const Covered before(workspace);
        if (!placement::Among(before.runButtonsUnder, *top))
            continue;
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const int place = placement::DrawnPlace(drawn, *top);
        std::vector<int> over;
        for (const Window* other : standing) {
            const int at = placement::DrawnPlace(drawn, *other);
            if (!other->DockedParent() && at > place &&
                placement::ChainRect(*other).Overlaps(placement::TitleBarOf(*top)))
                over.push_back(at);
        }
        std::ranges::sort(over);
        const bool drawnOver = std::ranges::any_of(over, [&](int at) {
            stacking.DrawAt(*top, at);
            return Covered(workspace).LessThan(before);
        });
        if (!drawnOver)
            stacking.DrawAt(*top, place);
        else if (moving.drawnBefore < 0)
            moving.drawnBefore = stacking.DrawnPlaceOf(*top);
    }
}

// The chains that came into reach in front of main's body, where main has since come to the front over them
// as it made way for its own title bar: drawn in front of main again, as they found their places, where they
// lie over no title bar, rather than leave their own under main.
std::vector<Window*> BackInFrontOfMain(const Workspace& workspace, std::span<Window* const> cameToFront) {
    std::vector<Window*> again;
    const Window* main = placement::OpenMain(workspace);
    if (!main)
        return again;
    const Window& mainTop = placement::ChainTop(*main);
    const engine::Rect mainChain = placement::ChainRect(mainTop);
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    for (Window* top : cameToFront) {
        if (top == &mainTop || !IsPlaced(*top) ||
            placement::DrawnPlace(drawn, *top) > placement::DrawnPlace(drawn, mainTop))
            continue;
        const engine::Rect chain = placement::ChainRect(*top);
        const placement::Others others = placement::OthersThan(workspace, *top);
        if (chain.Overlaps(mainChain) &&
            std::ranges::none_of(others.titleBars,
                                 [&](const engine::Rect& titleBar) { return chain.Overlaps(titleBar); }))
            again.push_back(top);
    }
    return again;
}

} // namespace

bool WindowStand::SameAs(const WindowStand& other) const {
    return glm::distance(fromFarm, other.fromFarm) < SAME &&
           glm::distance(playerSetSize, other.playerSetSize) < SAME &&
           std::abs(heightCap - other.heightCap) < SAME && minimized == other.minimized &&
           std::abs(headerWidth - other.headerWidth) < SAME && dockedParent.Get() == other.dockedParent.Get();
}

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
    // Out of sight as the player last saw it this way up, with nothing seen over it.
    std::vector<const Window*> unseen;
    for (const TurnedWindow& window : back) {
        if (chainPutBack(*window.window))
            putBack.push_back(window.window.Get());
        if (window.underAsKept && !leftUnderBefore(*window.window))
            underAsKept.push_back(window.window.Get());
        if (window.outOfSightAfter)
            unseen.push_back(window.window.Get());
    }
    // A chain put back in front of another put back, over a title bar of its links, that the player left
    // drawn behind that one this way up: the player has stacked them anew since, so the title bar lies
    // under it by no choice of the player's, and the chain no longer stands as the player left it there.
    const auto stackedAsLeft = [&](const Window& top) {
        const auto at =
            std::ranges::find(back, &top, [](const TurnedWindow& put) { return put.window.Get(); });
        return at == back.end() ? -1 : at->stackedAfter;
    };
    const auto restackedOver = [&](const Window& front, const Window& behind) {
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        if (placement::DrawnPlace(drawn, front) <= placement::DrawnPlace(drawn, behind) ||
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
    // grab of them past its edge. One that a turn's placement left so makes way as any other.
    if (view == BackUnder::TheSameView) {
        for (const Window* window :
             TitleBarsUnderWindowsInFront(workspace, putBack, GrabsPastTheEdge::OutOfReach)) {
            if (!placement::Among(putBackUnder, *window) && LeftByThePlayer(back, *window))
                putBackUnder.push_back(window);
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
    const std::vector<const Window*> buttonsLeftUnder = RunButtonsThemselvesUnder(workspace);
    std::vector<Window*> cameToFront;
    const auto drawnAsBrought = [&](const BroughtIntoView& brought) {
        std::ranges::copy(brought.cameToFront, std::back_inserter(cameToFront));
        if (brought.wentBehind)
            stacking.KeepBehind(*brought.wentBehind);
    };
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
    // A title bar put back where a turn's placement left it, under windows that it left there too, with no
    // grab of it on the screen: the player's pan since took its grab past the edge, and it makes way as any
    // other. One that the player has covered since stays as the player left it.
    const auto outOfReachAsTurned = [&](const Window& window) {
        if (!putBackAsATurnLeftIt(window) || placement::Among(under, window) ||
            TakenOnTheScreen(workspace, window))
            return false;
        const engine::Rect titleBar = placement::TitleBarOf(window);
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const int place = placement::DrawnPlace(drawn, placement::ChainTop(window));
        return std::ranges::all_of(drawn, [&](const placement::DrawnAt::value_type& other) {
            return other.second <= place || !placement::ChainRect(*other.first).Overlaps(titleBar) ||
                   putBackAsATurnLeftIt(*other.first);
        });
    };
    std::vector<Window*> standing;
    for (const TurnedWindow& window : turned) {
        if (standsAsPutBack(window) && !outOfReachAsTurned(*window.window))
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
    DrawBackOff(workspace, stacking, turned, standing, DrawnBackFor::RunButtons);
    DrawBackOff(workspace, stacking, turned, standing, DrawnBackFor::TitleBars);
    DrawOverWindowsOnItsRunButtons(workspace, stacking, turned, standing);
    workspace.WindowsStandAsTurned(std::move(asLeft));
    for (TurnedWindow& window : turned) {
        const WindowStand came = std::exchange(window.after, StandOf(workspace, *window.window));
        window.afterByATurn = window.afterByATurn || !came.SameAs(window.after);
        // One put back stands as the turn before left it: it lies under one only as that turn kept it, unless
        // it lay so the other way up only as a turn kept it there, when the player left it so this way up.
        const bool keptBefore = window.keptUnder;
        const bool keptThereBefore = window.underAsKept;
        window.keptUnder = leftUnderBefore(*window.window);
        window.underAsKept = window.keptUnder && keptBefore && !keptThereBefore;
    }
    return turned;
}

StackingKept::StackingKept(const Workspace& workspace)
    : workspace(workspace), places(workspace), drawnBefore(places) {}

void StackingKept::Restore() const {
    places.Restore();
    for (const engine::Ref<engine::Object>& window : inFront) {
        if (window && !window->IsDestroyed())
            window->SetAsLastSibling();
    }
}

void StackingKept::Retake() {
    places = placement::DrawingOrder(workspace);
}

void StackingKept::KeepInFront(const Window& top) {
    inFront.emplace_back(&top.Owner());
}

void StackingKept::KeepBehind(Window& top) {
    const placement::DrawingOrder now(workspace);
    Restore();
    std::erase_if(inFront,
                  [&](const engine::Ref<engine::Object>& window) { return window.Get() == &top.Owner(); });
    placement::GoBehindTheOthers(top);
    places = placement::DrawingOrder(workspace);
    now.Restore();
}

int StackingKept::DrawnPlaceOf(const Window& top) const {
    return drawnBefore.PlaceOf(top.Owner());
}

void StackingKept::DrawAt(const Window& top, int place) {
    Restore();
    std::erase_if(inFront,
                  [&](const engine::Ref<engine::Object>& window) { return window.Get() == &top.Owner(); });
    top.Owner().SetSiblingIndex(place);
    places = placement::DrawingOrder(workspace);
}

std::vector<const Window*> StackingKept::KeptInFront() const {
    std::vector<const Window*> tops;
    for (const engine::Ref<engine::Object>& window : inFront) {
        if (window && !window->IsDestroyed())
            if (const Window* top = window->Get<Window>(); top && std::ranges::find(tops, top) == tops.end())
                tops.push_back(top);
    }
    return tops;
}

void StackingKept::LeaveTheFront(const Window& top) {
    inFrontBefore = inFront;
    std::erase_if(inFront,
                  [&](const engine::Ref<engine::Object>& window) { return window.Get() == &top.Owner(); });
    Restore();
}

void StackingKept::BackToTheFront() {
    inFront = inFrontBefore;
    Restore();
}

void StackingKept::DrawAsKept(Kept kept) {
    places = std::move(kept.places);
    inFront = std::move(kept.inFront);
    Restore();
}

StackingKept::~StackingKept() {
    Restore();
}

std::vector<TurnedWindow> PutBack(Workspace& workspace, StackingKept& stacking,
                                  std::span<const TurnedWindow> turned) {
    std::vector<TurnedWindow> back;
    std::vector<std::pair<const Window*, int>> drawnAgain;
    std::vector<const TurnedWindow*> standing;
    for (const TurnedWindow& window : turned) {
        if (window.window && IsPlaced(*window.window) &&
            StandOf(workspace, *window.window).SameAs(window.after))
            standing.push_back(&window);
    }
    // A window that stood apart from the chain that it hung in docks again under the same window, where that
    // one still has room for it at the end of its chain, and one that hung in it stands apart again. One that
    // cannot dock again stays where the turn left it.
    bool docked = false;
    std::erase_if(standing, [&](const TurnedWindow* standingWindow) {
        Window& window = *standingWindow->window;
        Window* parent = standingWindow->before.dockedParent.Get();
        if (parent == window.DockedParent())
            return false;
        docked = true;
        if (!parent)
            window.Undock();
        else if (IsPlaced(*parent) && !parent->DockedChild())
            DockAgain(window, *parent);
        return window.DockedParent() != parent;
    });
    if (docked)
        stacking.Retake();
    for (const TurnedWindow* standingWindow : standing) {
        const auto& [window, before, after, drawnBefore, keptUnder, underAsKept, beforeByATurn, afterByATurn,
                     outOfSightBefore, outOfSightAfter, stackedBefore, stackedAfter] = *standingWindow;
        // Before this turn it stood as the last one left it, so that turning once more returns it there.
        back.push_back({window, after, before});
        back.back().keptUnder = keptUnder;
        back.back().underAsKept = underAsKept;
        back.back().beforeByATurn = afterByATurn;
        back.back().afterByATurn = beforeByATurn;
        back.back().outOfSightAfter = outOfSightBefore;
        back.back().stackedAfter = stackedBefore;
        if (drawnBefore >= 0 && !window->DockedParent()) {
            back.back().drawnBefore = stacking.DrawnPlaceOf(*window);
            drawnAgain.emplace_back(window.Get(), drawnBefore);
        }
        if (before.SameAs(after))
            continue;
        if (window->IsMinimized() != before.minimized)
            window->SetMinimized(before.minimized);
        window->playerSetSize = before.playerSetSize;
        window->automaticHeightCap = before.heightCap;
        window->minimizedSize.x = before.headerWidth;
        window->UpdateSize();
        // A docked window goes where its chain takes it.
        if (!window->DockedParent())
            MoveChainBy(*window, before.fromFarm - StandOf(workspace, *window).fromFarm);
        workspace.OnWindowRectChanged(*window);
    }
    // All of them leave their places first, so that one drawn again further back than it is now moves none
    // of those that go in after it: the others keep their order in the places left between them.
    for (const auto& [window, place] : drawnAgain)
        stacking.KeepInFront(*window);
    stacking.Restore();
    // From the back, so that each goes where it was among those drawn behind it.
    std::ranges::sort(drawnAgain, {}, &std::pair<const Window*, int>::second);
    for (const auto& [window, place] : drawnAgain)
        stacking.DrawAt(*window, place);
    return back;
}

} // namespace qeld
