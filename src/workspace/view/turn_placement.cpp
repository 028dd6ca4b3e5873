#include "workspace/view/turn_placement.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/drawn_back_off_the_front.h"
#include "workspace/view/drawn_behind_title_bars_that_stand.h"
#include "workspace/view/headers_after_turn.h"
#include "workspace/view/in_front_leaving_grabs.h"
#include "workspace/view/left_this_way_up.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/put_back_standing.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

namespace qeld {

using placement::IsPlaced;

namespace {

// Where the player left main, before it comes into reach.
placement::MainWasLeft WhereMainWasLeft(const Workspace& workspace) {
    const Window* framed = placement::FramedChain(workspace);
    return framed && IsPlaced(*framed) &&
                   placement::ChainRect(*framed).max.x > placement::ScreenIn(workspace).max.x
               ? placement::MainWasLeft::PastTheRightEdge
               : placement::MainWasLeft::WithinTheRightEdge;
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

// One turn's placement: it sorts the windows into those put back and those it lays out anew, brings them into
// reach and fits them to the turned screen, and then has them make way for each other, each group as the
// player left it allows.
class TurnPlacement {
public:
    TurnPlacement(Workspace& workspace, StackingKept& stacking, std::span<const Window* const> leftUnder,
                  std::span<const TurnedWindow> back, BackUnder view,
                  std::span<const Window* const> outOfSight, std::span<const RunButtonsCover> coversLeft)
        : workspace(workspace),
          stacking(stacking),
          view(view),
          outOfSight(outOfSight),
          coversLeft(coversLeft),
          left(workspace, leftUnder, back),
          titleBars(left.TitleBarsUnder(workspace, view)) {}

    std::vector<TurnedWindow> Place() {
        SortTheOpenWindows();
        const placement::MainWasLeft mainWasLeft = WhereMainWasLeft(workspace);
        // The chains whose run buttons the player saw under a window drawn in front, before any of them
        // moves.
        const std::vector<const Window*> buttonsLeftUnder = left.RunButtonsSeenUnder(workspace, stacking);
        NoteCoversPutBack();
        const std::vector<Window*> mainPutBack = MainPutBackUnderAnotherView();
        const placement::StandsHeld mainAsPutBack(mainPutBack);
        BringIntoReach();
        FitTheTurnedScreen();
        DrawnAsBrought(OpenMainAgainWhereTheOthersMadeWay(workspace, mainPutBack, mainAsPutBack));
        KeepTitleBarsOffTheStrip(workspace, UnderTheStrip::NewlyCovered, asLeft);
        // Where a title bar has come to lie under a window drawn in front, as where that one made way or came
        // into reach, it makes way in turn; one that stands again as the player left it this way up is made
        // way for instead, where the one over it came there in this placement. Each is drawn where the turn
        // leaves it, not in front where folding it brought it.
        stacking.Restore();
        const PutBackSorted sorted =
            PutBackStanding(workspace, left, turned, staying, titleBars.under, view, broughtIntoReach).Sort();
        // One that this placement only moved along under a window that stands, which hid it there already,
        // stays under it as the player left it.
        std::ranges::copy(sorted.leftUnder, std::back_inserter(titleBars.under));
        const std::vector<WindowStand> standingAsSorted = StandsOf(sorted.standing);
        KeepUnderOnlyAsLeft(buttonsLeftUnder);
        MakeWay(sorted.standing, buttonsLeftUnder, mainWasLeft);
        // One that made way as a turn laid it, and that still has no grab of its title bar, has the headers
        // over it slide aside for it.
        for (const Window* window : sorted.makingWay)
            HeadersOverItSlideAside(workspace, *window, {});
        // So does one that stands as the player left it, clear, where headers that came into reach lie over
        // it; those that stand as the player left them over it stay.
        for (const Window* window : sorted.standing) {
            if (!placement::Among(titleBars.under, *window))
                HeadersOverItSlideAside(workspace, *window, sorted.standing);
        }
        // Headers that came down over run buttons that the player saw, and found no place behind, slide off
        // them; so do those that came over run buttons that the player left under other windows alone. One
        // put back that has made way since, as for one that the player changed since, stands no longer as the
        // player left it: it slides off them as one that the turn laid there does.
        std::vector<const Window*> leftUnderAlone = buttonsLeftUnder;
        std::erase_if(leftUnderAlone, [&](const Window* top) { return CoveredAnew(*top); });
        HeadersOffRunButtonsSlideAside(workspace, turned, StandingStill(sorted.standing, standingAsSorted),
                                       leftUnderAlone, CoversKeptOf(buttonsLeftUnder));
        // Pages that came over run buttons that the player saw clear of them, and that slid off none, go
        // behind the code window with them.
        PagesBehindRunButtonsCoveredAnew(sorted.standing);
        workspace.WindowsStandAsTurned(std::move(asLeft));
        RecordWhereTheyStand();
        return std::move(turned);
    }

private:
    void SortTheOpenWindows() {
        for (Window* window : workspace.OpenWindows()) {
            if (!IsPlaced(*window))
                continue;
            if (const TurnedWindow* put = FindTurned(left.back, *window))
                TakePutBack(*window, *put);
            else
                TakeToLayOutAnew(*window);
        }
    }

    void TakePutBack(Window& window, const TurnedWindow& put) {
        staying.push_back(&window);
        if (view == BackUnder::AnotherView)
            elsewhere.push_back(&window);
        else
            asLeft.emplace_back(&window);
        if (view == BackUnder::TheSameView)
            outOfReach.push_back(&window);
        turned.push_back(put);
        turned.back().outOfSightBefore = placement::Among(outOfSight, window);
        turned.back().stackedBefore = stacking.DrawnPlaceOf(placement::ChainTop(window));
        // One that docked again as it was put back was drawn apart before, where it stands again when the
        // screen turns back.
        if (window.DockedParent() && stacking.DrawnPlaceOf(window) >= 0)
            turned.back().stackedBefore = stacking.DrawnPlaceOf(window);
    }

    void TakeToLayOutAnew(Window& window) {
        const WindowStand stands = StandOf(workspace, window);
        turned.push_back({&window, stands, stands});
        turned.back().outOfSightBefore = placement::Among(outOfSight, window);
        turned.back().stackedBefore = stacking.DrawnPlaceOf(placement::ChainTop(window));
        // The room that the last placement found is not there this way up.
        window.automaticHeightCap = 0;
    }

    std::vector<WindowStand> StandsOf(std::span<Window* const> windows) const {
        std::vector<WindowStand> stands;
        for (const Window* window : windows)
            stands.push_back(StandOf(workspace, *window));
        return stands;
    }

    // Those of the windows `standing` that no move has taken from where they `stood`.
    std::vector<Window*> StandingStill(std::span<Window* const> standing,
                                       std::span<const WindowStand> stood) const {
        std::vector<Window*> still;
        for (std::size_t i = 0; i < standing.size(); ++i) {
            if (StandOf(workspace, *standing[i]).SameAs(stood[i]))
                still.push_back(standing[i]);
        }
        return still;
    }

    // Main, where it is open and put back under another view, as it stands before it comes into view.
    std::vector<Window*> MainPutBackUnderAnotherView() const {
        std::vector<Window*> mainPutBack;
        if (placement::OpenMain(workspace)) {
            std::ranges::copy_if(elsewhere, std::back_inserter(mainPutBack),
                                 [&](const Window* top) { return top == placement::FramedChain(workspace); });
        }
        return mainPutBack;
    }

    void BringIntoReach() {
        BringIntoReachOf(elsewhere, WhatIsCut::TheWindow);
        // A turn leaves every title bar in reach.
        BringIntoReachOf(outOfReach, WhatIsCut::TheTitleBar, left.unseen);
        KeepInFront(cameToFront);
        // One that came to the front lies no longer under the window that the player left it under.
        std::erase_if(titleBars.under, [&](const Window* window) {
            return std::ranges::find(cameToFront, &placement::ChainTop(*window)) != cameToFront.end();
        });
    }

    // The chains come into reach, and those of them that move so are noted: placed by the game, they make way
    // for the windows that the player left where they stand.
    void BringIntoReachOf(std::span<Window* const> tops, WhatIsCut cut,
                          std::span<const Window* const> unseen = {}) {
        std::vector<WindowStand> asPutBack;
        for (const Window* top : tops)
            asPutBack.push_back(StandOf(workspace, *top));
        DrawnAsBrought(BringCutChainsIntoView(workspace, tops, cut, unseen));
        for (std::size_t i = 0; i < tops.size(); ++i) {
            if (!StandOf(workspace, *tops[i]).SameAs(asPutBack[i]))
                broughtIntoReach.push_back(tops[i]);
        }
    }

    // The same share of the shorter side shows, so what lay along the longer one may now be off the screen,
    // and a window laid out across the longer one may be wider than the shorter. Code windows fit their
    // height to the room below them first, where they keep growing with their code.
    void FitTheTurnedScreen() {
        KeepWindowsInView(workspace, WindowsOutOfView::All, staying);
        FitWindowsToView(workspace, workspace.framing.LeastReadingZoom(), staying);
        FoldLinksOutOfReach(workspace, staying, elsewhere);
        KeepSightsClear(workspace, Crowded::CoverLeast, staying);
    }

    void DrawnAsBrought(const BroughtIntoView& brought) {
        std::ranges::copy(brought.cameToFront, std::back_inserter(cameToFront));
        std::ranges::copy(brought.leftUnderMain, std::back_inserter(titleBars.under));
        if (!brought.wentBehind)
            return;
        stacking.KeepBehind(*brought.wentBehind);
        // Main went behind the others only to hang this way up: the turn back draws it where the player had
        // it among them again.
        TurnedWindow* at = FindTurned(std::span(turned), *brought.wentBehind);
        if (at && at->drawnBefore < 0)
            at->drawnBefore = stacking.DrawnPlaceOf(*brought.wentBehind);
    }

    void KeepInFront(std::span<Window* const> tops) {
        for (const Window* top : tops) {
            stacking.KeepInFront(*top);
            if (TurnedWindow* at = FindTurned(std::span(turned), *top))
                at->drawnBefore = stacking.DrawnPlaceOf(*top);
        }
    }

    // A title bar that the player left under a window stays so only as the player left it: where the moves of
    // the turn lay a window over its run buttons too, which the player saw, or which the player left under
    // others alone, it makes way as any other.
    void KeepUnderOnlyAsLeft(std::span<const Window* const> buttonsLeftUnder) {
        const std::vector<const Window*> buttonsUnder = RunButtonsThemselvesUnder(workspace);
        std::erase_if(titleBars.under, [&](const Window* window) {
            const Window& top = placement::ChainTop(*window);
            return placement::Among(buttonsUnder, top) &&
                   (!placement::Among(buttonsLeftUnder, top) || CoveredAnew(top));
        });
    }

    // The windows put back over the run buttons of chains put back too, as the player left them this way up:
    // the covers that the turn found were those of the other way up.
    void NoteCoversPutBack() {
        for (RunButtonsCover& cover : RunButtonsCoveredNow(workspace)) {
            if (!left.IsBack(*cover.under))
                continue;
            std::erase_if(cover.over, [&](const Window* over) { return !left.IsBack(*over); });
            if (!cover.over.empty())
                coversPutBack.push_back(std::move(cover));
        }
    }

    // The windows that lay over the run buttons of the chain before the turn, and as it is put back: a turn
    // back puts back what the player left this way up, which the turn found only the other way up. None where
    // nothing lay over them either way.
    std::optional<std::vector<const Window*>> CoversBefore(const Window& top) const {
        std::optional<std::vector<const Window*>> over;
        for (const std::span<const RunButtonsCover> covers :
             {coversLeft, std::span<const RunButtonsCover>(coversPutBack)}) {
            if (const auto at = std::ranges::find(covers, &top, &RunButtonsCover::under);
                at != covers.end()) {
                over.emplace();
                std::ranges::copy(at->over, std::back_inserter(*over));
            }
        }
        return over;
    }

    // The windows that the turn leaves in front of the run buttons of the chain, which the player left under
    // others before the turn, or as it is put back, that lay over them then: one put back over one put back
    // too stands as the player left the two this way up, unless either has moved since, as into reach.
    std::vector<const Window*> CoversKept(const Window& top, const std::vector<const Window*>& before) const {
        std::vector<const Window*> kept;
        std::ranges::copy_if(WindowsOverRunButtonsOf(workspace, top), std::back_inserter(kept),
                             [&](const Window* over) {
                                 return placement::Among(before, *over) ||
                                        (StandsAsPutBack(top) && StandsAsPutBack(placement::ChainTop(*over)));
                             });
        return kept;
    }

    // Whether a chain that the turn leaves in front of the run buttons of the chain, which the player left
    // under others before the turn, or as it is put back, lay over none of them then.
    bool CoveredAnew(const Window& top) const {
        const std::optional<std::vector<const Window*>> before = CoversBefore(top);
        return before && CoversKept(top, *before).size() < WindowsOverRunButtonsOf(workspace, top).size();
    }

    // Of the chains among `tops` that windows cover anew, those that lay over them before too.
    std::vector<RunButtonsCover> CoversKeptOf(std::span<const Window* const> tops) const {
        std::vector<RunButtonsCover> kept;
        for (const Window* top : tops) {
            if (CoveredAnew(*top))
                kept.push_back({top, CoversKept(*top, *CoversBefore(*top))});
        }
        return kept;
    }

    bool StandsAsPutBack(const Window& top) const {
        const TurnedWindow* put = FindTurned(left.back, top);
        return put && StandOf(workspace, top).SameAs(put->after);
    }

    void MakeWay(std::span<Window* const> standing, std::span<const Window* const> buttonsLeftUnder,
                 placement::MainWasLeft mainWasLeft) {
        std::vector<const Window*>& under = titleBars.under;
        DrawBackWhereThatLeavesAllClear(workspace, stacking, turned, under, buttonsLeftUnder);
        DrawBehindTitleBarsThatStand(workspace, stacking, turned, standing, under);
        KeepInFront(
            UncoverTitleBarsUnderWindowsInFront(workspace, under, left.putBack, standing, mainWasLeft));
        KeepInFront(BackInFrontOfMain(workspace, cameToFront));
        KeepInFront(OffTheDroneWhereTheOthersLeaveRoom(workspace, stacking, turned, standing));
        OffTitleBarsWhereTheOthersLeaveRoom(workspace, turned, standing);
        const bool drawnBackForRunButtons =
            DrawBackOff(workspace, stacking, turned, standing, DrawnBackFor::RunButtons);
        const bool drawnBackForTitleBars =
            DrawBackOff(workspace, stacking, turned, standing, DrawnBackFor::TitleBars);
        // A chain drawn back where the player had it, up or down to a grab behind the windows in front, may
        // leave room where it lay for a header that found no place off the drone before.
        if (drawnBackForRunButtons || drawnBackForTitleBars)
            KeepInFront(OffTheDroneWhereTheOthersLeaveRoom(workspace, stacking, turned, standing));
        // Once the headers that came into reach with it have made way, a chain that came to the front over a
        // title bar that stands, and found no place behind that shows its run buttons, may leave all clear
        // again drawn where the player had it, as main at the back with its run buttons under the others as
        // the player left them.
        DrawBackWhereThatLeavesAllClear(workspace, stacking, turned, under, buttonsLeftUnder);
        DrawOverWindowsOnItsRunButtons(workspace, stacking, turned, standing, under);
        MainsRunButtonsOutFromUnder(standing);
    }

    // Main's chain, put back and moved since, as into view, where a window that lay over none of its run
    // buttons as the player left them lies over them still once the others have made way, comes to the front
    // at the nearest place that leaves every title bar a grab and every code window's run buttons in sight,
    // as main that opens does, where that leaves no title bar without a grab that had one; else it stays.
    // Headers that this placement laid where main now lies over their title bars take clear places behind it.
    void MainsRunButtonsOutFromUnder(std::span<Window* const> standing) {
        Window* top = MainsChainCoveredAnew();
        if (!top)
            return;
        const placement::StandsHeld held(std::span(&top, 1));
        const placement::DrawingOrder order(workspace);
        placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const std::vector<const Window*> grablessBefore =
            placement::WithoutAGrabOnTheScreen(workspace, drawn);
        placement::ComeToFront(*top, drawn);
        if (placement::PlaceInFrontLeavingGrabs(workspace, *top, drawn,
                                                placement::InFrontReach::MainsTitleBar) &&
            WindowsOverRunButtonsOf(workspace, *top).empty() &&
            std::ranges::all_of(
                placement::WithoutAGrabOnTheScreen(workspace, drawn),
                [&](const Window* link) { return placement::Among(grablessBefore, *link); })) {
            KeepInFront(std::span(&top, 1));
            LaidHeadersOutFromUnderMain(workspace, turned, standing, *top);
            return;
        }
        held.PutBack(workspace);
        order.Restore();
    }

    Window* MainsChainCoveredAnew() const {
        const Window* main = placement::OpenMain(workspace);
        if (!main)
            return nullptr;
        const Window& top = placement::ChainTop(*main);
        if (!left.IsBack(top) || StandsAsPutBack(top))
            return nullptr;
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (placement::Among(titleBars.under, *link))
                return nullptr;
        }
        const std::vector<const Window*> before = CoversBefore(top).value_or(std::vector<const Window*>{});
        const bool anew =
            std::ranges::any_of(WindowsOverRunButtonsOf(workspace, top),
                                [&](const Window* over) { return !placement::Among(before, *over); });
        if (!anew)
            return nullptr;
        for (Window* window : workspace.OpenWindows()) {
            if (window == &top)
                return window;
        }
        return nullptr;
    }

    // A page that the turn laid over the run buttons of a chain that stands, where it lay over none of them
    // as the player left them either way up, nor those that did hide each one that it covers, goes behind
    // that chain where a grab of its title bar shows them.
    void PagesBehindRunButtonsCoveredAnew(std::span<Window* const> standing) {
        for (const Window* top : standing) {
            if (top->DockedParent())
                continue;
            const std::vector<const Window*> before =
                CoversBefore(*top).value_or(std::vector<const Window*>{});
            const std::vector<const Window*> over = WindowsOverRunButtonsOf(workspace, *top);
            std::vector<engine::Rect> kept;
            for (const Window* cover : over) {
                if (placement::Among(before, *cover))
                    kept.push_back(WindowContainerRect(*cover));
            }
            for (const Window* cover : over) {
                if (placement::Among(before, *cover) || OverOnlyRunButtonsHidden(*top, *cover, kept))
                    continue;
                if (TurnedWindow* page = FindTurned(std::span(turned), placement::ChainTop(*cover)))
                    DrawPageBehindRunButtonsItCoversAnew(workspace, stacking, *page, *top, standing);
            }
        }
    }

    // Whether each run button of the chain that the window lies over lies under one of `hidden` too, out of
    // the player's reach before the turn as well.
    bool OverOnlyRunButtonsHidden(const Window& top, const Window& window,
                                  std::span<const engine::Rect> hidden) const {
        const engine::Rect rect = WindowContainerRect(window);
        for (const Window* link = &top; link; link = link->DockedChild()) {
            for (const engine::Rect& button : placement::RunButtonsShown(workspace, *link)) {
                if (placement::ButtonsUnder(std::span(&rect, 1), std::span(&button, 1)) &&
                    !placement::ButtonsUnder(hidden, std::span(&button, 1)))
                    return false;
            }
        }
        return true;
    }

    void RecordWhereTheyStand() {
        for (TurnedWindow& window : turned) {
            const WindowStand came = std::exchange(window.after, StandOf(workspace, *window.window));
            window.afterByATurn = window.afterByATurn || !came.SameAs(window.after);
            // One that the player covered where a turn laid it, and that stays there under the cover, stands
            // from now on where the player left it.
            if (placement::Among(titleBars.coveredSince, *window.window) &&
                placement::Among(titleBars.under, *window.window) && came.SameAs(window.after))
                window.afterByATurn = false;
            // One put back stands as the turn before left it: it lies under one only as that turn kept it,
            // unless it lay so the other way up only as a turn kept it there, when the player left it so this
            // way up.
            const bool keptBefore = window.keptUnder;
            const bool keptThereBefore = window.underAsKept;
            window.keptUnder = left.LeftUnderBefore(*window.window);
            window.underAsKept = window.keptUnder && keptBefore && !keptThereBefore;
            // Put back, it stood where the last turn left it, which laid it out anew where it had not put it
            // back, and the player saw it so only under a view moved since.
            window.beforeUnderAMovedView =
                view == BackUnder::AnotherView && left.IsBack(*window.window) && !window.beforePutBack;
            window.afterPutBack = left.IsBack(*window.window);
        }
    }

    Workspace& workspace;
    StackingKept& stacking;
    BackUnder view;
    std::span<const Window* const> outOfSight;
    std::span<const RunButtonsCover> coversLeft;
    std::vector<RunButtonsCover> coversPutBack;
    const LeftThisWayUp left;
    TitleBarsLeftUnder titleBars;
    // Those put back, which stay where they stand unless they make way.
    std::vector<Window*> staying;
    // Those put back under another view than the one that the turn left.
    std::vector<Window*> elsewhere;
    // Those put back under that view: one whose title bar the player could grab stands again just so; one
    // that the player's own pan or zoom had left out of reach moves as little as brings its title bar back
    // within reach.
    std::vector<Window*> outOfReach;
    // Those of them, and of those put back under another view, that came into reach or into that view so.
    std::vector<const Window*> broughtIntoReach;
    // Those put back under that view, as the player last saw them on this screen, under the strip's items
    // too: the turn brings none of them there.
    std::vector<engine::Ref<Window>> asLeft;
    std::vector<TurnedWindow> turned;
    std::vector<Window*> cameToFront;
};

} // namespace

std::vector<const Window*> WindowsOverRunButtonsOf(const Workspace& workspace, const Window& top) {
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    const int place = placement::DrawnPlace(drawn, top);
    std::vector<const Window*> over;
    for (const auto& [other, otherPlace] : drawn) {
        if (other == &top || !IsPlaced(*other) || otherPlace <= place)
            continue;
        for (const Window* cover = other; cover; cover = cover->DockedChild()) {
            const engine::Rect rect = WindowContainerRect(*cover);
            for (const Window* link = &top; link; link = link->DockedChild()) {
                if (placement::ButtonsUnder(std::span(&rect, 1),
                                            placement::RunButtonsShown(workspace, *link))) {
                    over.push_back(cover);
                    break;
                }
            }
        }
    }
    return over;
}

std::vector<RunButtonsCover> RunButtonsCoveredNow(const Workspace& workspace) {
    std::vector<RunButtonsCover> covers;
    for (const Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent())
            continue;
        if (std::vector<const Window*> over = WindowsOverRunButtonsOf(workspace, *window); !over.empty())
            covers.push_back({window, std::move(over)});
    }
    return covers;
}

std::vector<TurnedWindow> PlaceAfterTurn(Workspace& workspace, StackingKept& stacking,
                                         std::span<const Window* const> leftUnder,
                                         std::span<const TurnedWindow> back, BackUnder view,
                                         std::span<const Window* const> outOfSight,
                                         std::span<const RunButtonsCover> coversLeft) {
    return TurnPlacement(workspace, stacking, leftUnder, back, view, outOfSight, coversLeft).Place();
}

} // namespace qeld
