#include "workspace/view/left_this_way_up.h"

#include "workspace/view/onboarding_layout.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turn_drawing_order.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>

namespace qeld {

using placement::IsPlaced;

namespace {

// Whether the window is put back where the player, not a turn's placement, left it.
bool LeftByThePlayer(std::span<const TurnedWindow> back, const Window& window) {
    const TurnedWindow* put = FindTurned(back, window);
    return put && !put->afterByATurn;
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
        const TurnedWindow* put = FindTurned(back, link);
        return put && !put->afterByATurn && !put->beforePutBack;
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

} // namespace

LeftThisWayUp::LeftThisWayUp(const Workspace& workspace, std::span<const Window* const> leftUnder,
                             std::span<const TurnedWindow> back)
    : back(back), leftUnder(leftUnder) {
    const std::vector<const Window*> buttonsUnderAsPutBack = RunButtonsThemselvesUnder(workspace);
    for (const TurnedWindow& window : back) {
        if (ChainPutBack(*window.window))
            putBack.push_back(window.window.Get());
        // What the player left under a window drawn in front stays so: under one before the turn, or put back
        // under one put back too, as the player last saw them this way up. One that lay so this way up only
        // as the turn before kept it from the other way up, where it has since come out, lies there by no
        // choice of the player's: it makes way as any other.
        if (window.underAsKept && !LeftUnderBefore(*window.window))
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
    // They are taken as drawn when the screen turned, before the placement moves any: its own restacking,
    // as main going behind the others to come into reach, is no choice of the player's.
    drawnAsTheyCame = placement::DrawnNow(workspace);
}

bool LeftThisWayUp::LeftUnderBefore(const Window& window) const {
    return std::ranges::find(leftUnder, &window) != leftUnder.end();
}

bool LeftThisWayUp::IsBack(const Window& window) const {
    return FindTurned(back, window) != nullptr;
}

bool LeftThisWayUp::ChainPutBack(const Window& window) const {
    for (const Window* link = &placement::ChainTop(window); link; link = link->DockedChild()) {
        if (!IsBack(*link))
            return false;
    }
    return true;
}

int LeftThisWayUp::StackedAsLeft(const Window& top) const {
    const TurnedWindow* put = FindTurned(back, top);
    return put ? put->stackedAfter : -1;
}

// A chain put back in front of another put back, over a title bar of its links, that the player left drawn
// behind that one this way up: the player has stacked them anew since, so the title bar lies under it by no
// choice of the player's, and the chain no longer stands as the player left it there.
bool LeftThisWayUp::RestackedOver(const Window& front, const Window& behind) const {
    if (placement::DrawnPlace(drawnAsTheyCame, front) <= placement::DrawnPlace(drawnAsTheyCame, behind) ||
        StackedAsLeft(front) < 0 || StackedAsLeft(behind) < 0 || StackedAsLeft(front) > StackedAsLeft(behind))
        return false;
    const engine::Rect chain = placement::ChainRect(front);
    for (const Window* link = &behind; link; link = link->DockedChild()) {
        if (chain.Overlaps(placement::TitleBarOf(*link)))
            return true;
    }
    return false;
}

bool LeftThisWayUp::UnderARestackedChain(const Window& window) const {
    const Window& top = placement::ChainTop(window);
    return std::ranges::any_of(
        putBack, [&](const Window* other) { return !other->DockedParent() && RestackedOver(*other, top); });
}

bool LeftThisWayUp::OverARestackedChain(const Window& window) const {
    const Window& top = placement::ChainTop(window);
    return std::ranges::any_of(
        putBack, [&](const Window* other) { return !other->DockedParent() && RestackedOver(top, *other); });
}

TitleBarsLeftUnder LeftThisWayUp::TitleBarsUnder(const Workspace& workspace, BackUnder view) const {
    TitleBarsLeftUnder left{{leftUnder.begin(), leftUnder.end()}, {}};
    std::vector<const Window*> putBackUnder = TitleBarsUnderWindowsInFront(workspace, putBack);
    // Under the view that the turn left, the screen shows those put back as the player left them, who saw no
    // grab of them past its edge. One that a turn's placement left so makes way as any other, unless the
    // player has since laid a window over it there, where it stays from then on as the player left it.
    if (view == BackUnder::TheSameView) {
        for (const Window* window :
             TitleBarsUnderWindowsInFront(workspace, putBack, GrabsPastTheEdge::OutOfReach)) {
            if (placement::Among(putBackUnder, *window))
                continue;
            if (LeftByThePlayer(back, *window)) {
                putBackUnder.push_back(window);
            } else if (CoveredByThePlayerSince(workspace, back, *window)) {
                putBackUnder.push_back(window);
                left.coveredSince.push_back(window);
            }
        }
    }
    for (const Window* window : putBackUnder) {
        if (!placement::Among(underAsKept, *window) && !placement::Among(unseen, *window) &&
            !UnderARestackedChain(*window))
            left.under.push_back(window);
    }
    return left;
}

// A window that the player has docked since under a chain put back hangs where that chain brought it, where
// the player never saw it: the run buttons that it alone lies over lay clear as the player last saw them. So
// too a chain put back, and drawn again where it was among the others this way up, in front of one that is
// not, as a code window opened since, which the player had drawn in front of it before the turn: the player
// never saw it over those run buttons. Nor did the player see one whose edge the sums of a drop or a
// placement left over them by less than half a pixel of the screen, which hid nothing of them.
std::vector<const Window*> LeftThisWayUp::RunButtonsSeenUnder(const Workspace& workspace,
                                                              const StackingKept& stacking) const {
    const auto drawnBehindItBefore = [&](const Window& other, const Window& top) {
        const int otherBefore = stacking.DrawnPlaceOf(other);
        return IsBack(other) && !IsBack(top) && otherBefore >= 0 && stacking.DrawnPlaceOf(top) > otherBefore;
    };
    const float halfAPixel = placement::Reach(workspace).pixel / 2;
    const auto shownOf = [&](const Window& link) {
        std::vector<engine::Rect> shown = placement::RunButtonsShown(workspace, link);
        for (engine::Rect& button : shown)
            button = button.Expanded(-halfAPixel);
        return shown;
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
                if (!IsBack(*other) || IsBack(*link))
                    seen.push_back(WindowContainerRect(*link));
            }
        }
        for (const Window* link = top; link; link = link->DockedChild()) {
            if (placement::ButtonsUnder(seen, shownOf(*link)))
                return false;
        }
        return true;
    });
    return under;
}

} // namespace qeld
