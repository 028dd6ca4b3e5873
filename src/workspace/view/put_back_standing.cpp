#include "workspace/view/put_back_standing.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/left_this_way_up.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bar_taken.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace qeld {

namespace {

// Whether the chain at `chain` lies over a title bar that stands at `titleBar`, clear of the bars, and leaves
// a finger no grab of it on the screen beside itself.
bool UnderAsPutBack(const Workspace& workspace, const engine::Rect& titleBar, const engine::Rect& chain) {
    const placement::Reach reach(workspace);
    const std::optional<engine::Rect> shown = reach.Shown(titleBar);
    return shown && chain.Overlaps(*shown) &&
           !placement::HasAGrab(titleBar, *shown, std::span(&chain, 1), reach.pixel) &&
           std::ranges::none_of(placement::BarsOverWindows(workspace),
                                [&](const engine::Rect& bar) { return bar.Overlaps(titleBar); });
}

// How far the chain of `top` has moved since it stood `as`, where it has only moved.
std::optional<engine::Vec2> MovedOnlySince(const Workspace& workspace, const Window& top,
                                           const WindowStand& as) {
    WindowStand now = StandOf(workspace, top);
    const engine::Vec2 moved = now.fromFarm - as.fromFarm;
    now.fromFarm = as.fromFarm;
    return now.SameAs(as) ? std::optional(moved) : std::nullopt;
}

} // namespace

PutBackStanding::PutBackStanding(const Workspace& workspace, const LeftThisWayUp& left,
                                 std::span<const TurnedWindow> turned, std::span<Window* const> staying,
                                 std::span<const Window* const> under, BackUnder view,
                                 std::span<const Window* const> broughtIntoReach)
    : workspace(workspace),
      left(left),
      turned(turned),
      staying(staying),
      under(under),
      view(view),
      broughtIntoReach(broughtIntoReach) {}

PutBackSorted PutBackStanding::Sort() const {
    PutBackSorted sorted;
    for (const TurnedWindow& window : turned) {
        const bool makesWay = OutOfReachAsTurned(*window.window);
        if (makesWay)
            sorted.makingWay.push_back(window.window.Get());
        if (StandsAsPutBack(window) && !makesWay && !GrabUnderABar(*window.window) &&
            !OverRunButtonsMovedSince(*window.window) && !OverATitleBarMovedHere(*window.window) &&
            !OverATitleBarMakingWay(*window.window)) {
            sorted.standing.push_back(window.window.Get());
            std::ranges::copy(TitleBarsUnderAsPutBack(*window.window), std::back_inserter(sorted.leftUnder));
        }
    }
    return sorted;
}

bool PutBackStanding::StandsAsPutBack(const TurnedWindow& window) const {
    return placement::Stays(staying, *window.window) && left.ChainPutBack(*window.window) &&
           StandOf(workspace, *window.window).SameAs(window.after) &&
           !placement::Among(left.underAsKept, *window.window) &&
           !placement::Among(left.unseen, *window.window) && !left.OverARestackedChain(*window.window);
}

bool PutBackStanding::PutBackAsATurnLeftIt(const Window& window) const {
    const TurnedWindow* at = FindTurned(turned, window);
    return at && at->afterByATurn && StandsAsPutBack(*at);
}

// Put back into the layout that the turn before laid out anew, which the player saw only under a view moved
// since: where it stands there, that turn laid it so, whether it moved it or left it in place.
bool PutBackStanding::PutBackAsLaidUnderAMovedView(const Window& window) const {
    const TurnedWindow* at = FindTurned(turned, window);
    return at && at->afterUnderAMovedView && StandsAsPutBack(*at);
}

// A chain put back that this placement has moved over a title bar since, as one coming into reach, neither
// took its grab nor lies there by the player's choice.
bool PutBackStanding::MovedOverHere(const Window& other) const {
    const TurnedWindow* at = FindTurned(turned, other);
    return at && left.IsBack(other) && !StandOf(workspace, other).SameAs(at->after);
}

// A window put back that the player last saw out of sight, past the screen's edge, and that this placement
// has brought into view over it, lies there by no choice of the player's: where windows that the turn left
// there lie over it too, it keeps the title bar from making way no more than they do; alone over it, it makes
// way for it.
bool PutBackStanding::BroughtFromOutOfSight(const Window& window) const {
    return placement::Among(left.unseen, window) && MovedOverHere(window);
}

// A title bar put back where a turn's placement left it, under windows that it left there too, with no grab
// of it on the screen: the player's pan since took its grab past the edge, and it makes way as any other. So
// too under windows that stood there already, where that turn laid the title bar under them with a grab of
// it, and the player saw them so only under the view that took the grab past the edge. One that the player
// has covered since stays as the player left it. Its grab is sought among the windows as they were put back,
// without those that this placement has moved over it since, which make way for it in turn.
bool PutBackStanding::OutOfReachAsTurned(const Window& window) const {
    if (!PutBackAsATurnLeftIt(window) || placement::Among(under, window))
        return false;
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    placement::DrawnAt asPutBack = drawn;
    std::erase_if(asPutBack, [&](const placement::DrawnAt::value_type& other) {
        return other.first != &placement::ChainTop(window) && MovedOverHere(*other.first);
    });
    if (TakenOnTheScreen(workspace, window, asPutBack))
        return false;
    const bool laidUnderAMovedView = PutBackAsLaidUnderAMovedView(window);
    const engine::Rect titleBar = placement::TitleBarOf(window);
    const int place = placement::DrawnPlace(drawn, placement::ChainTop(window));
    const auto over = [&](const placement::DrawnAt::value_type& other) {
        return other.second > place && placement::ChainRect(*other.first).Overlaps(titleBar);
    };
    return std::ranges::all_of(drawn,
                               [&](const placement::DrawnAt::value_type& other) {
                                   return !over(other) || PutBackAsATurnLeftIt(*other.first) ||
                                          MovedOverHere(*other.first) ||
                                          (laidUnderAMovedView && PutBackAsLaidUnderAMovedView(*other.first));
                               }) &&
           std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& other) {
               return over(other) && !BroughtFromOutOfSight(*other.first);
           });
}

// A title bar put back under another view, where a bar has come to lie over the grab that the windows in
// front of it leave: the player's pan moved the bars over it, not the player the windows, and it makes way as
// any other.
bool PutBackStanding::GrabUnderABar(const Window& window) const {
    if (view != BackUnder::AnotherView || placement::Among(under, window) ||
        TakenOnTheScreen(workspace, window))
        return false;
    const engine::Rect titleBar = placement::TitleBarOf(window);
    return std::ranges::any_of(placement::BarsOverWindows(workspace),
                               [&](const engine::Rect& bar) { return bar.Overlaps(titleBar); });
}

// Whether a chain put back where a turn's placement left it is drawn in front of one of which `covers` holds,
// given the rectangle of the chain in front.
template <typename Covers>
bool PutBackStanding::PutBackInFrontOf(const Window& window, const Covers& covers) const {
    if (!PutBackAsATurnLeftIt(window))
        return false;
    const Window& top = placement::ChainTop(window);
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    const int place = placement::DrawnPlace(drawn, top);
    const engine::Rect chain = placement::ChainRect(top);
    return std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& other) {
        return other.second < place && covers(*other.first, chain);
    });
}

// A chain put back where a turn's placement left it, drawn in front of a title bar that makes way so, with a
// window brought from out of sight over it too: that turn laid the chain there, and the brought window, which
// makes way for the chain's own title bar, keeps it standing no more than it keeps the title bar under it; it
// makes way for that title bar as any other.
bool PutBackStanding::OverATitleBarMakingWay(const Window& window) const {
    return PutBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
        const engine::Rect titleBar = placement::TitleBarOf(other);
        if (!chain.Overlaps(titleBar) || !OutOfReachAsTurned(other))
            return false;
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const int behind = placement::DrawnPlace(drawn, other);
        return std::ranges::any_of(drawn, [&](const placement::DrawnAt::value_type& brought) {
            return brought.second > behind && BroughtFromOutOfSight(*brought.first) &&
                   placement::ChainRect(*brought.first).Overlaps(titleBar);
        });
    });
}

// One drawn in front of the run buttons of one that the player has moved since: the turn, not the player,
// laid it there, and it makes way for them as any other.
bool PutBackStanding::OverRunButtonsMovedSince(const Window& window) const {
    return PutBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
        if (left.ChainPutBack(other))
            return false;
        for (const Window* link = &other; link; link = link->DockedChild()) {
            if (placement::ButtonsUnder(std::span(&chain, 1), placement::RunButtonsShown(workspace, *link)))
                return true;
        }
        return false;
    });
}

// One drawn in front of the title bar of one put back too that this placement has moved since, as main going
// up off the strip: the turn laid them so, not the player, and it makes way for that title bar as any other.
// One that came into reach from where the player had left its title bar out of it, or into a view that the
// player moved from past its edge, is placed by the game, and makes way for the player's windows, as a window
// that opens does. A title bar that lay under the chain already as they were put back is no such title bar.
bool PutBackStanding::OverATitleBarMovedHere(const Window& window) const {
    const std::vector<const Window*> leftUnder = TitleBarsUnderAsPutBack(window);
    return PutBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
        if (!MovedSincePutBack(other))
            return false;
        for (const Window* link = &other; link; link = link->DockedChild()) {
            if (chain.Overlaps(placement::TitleBarOf(*link)) && !placement::Among(leftUnder, *link))
                return true;
        }
        return false;
    });
}

// A chain put back whole, and not brought into reach, that this placement has moved since.
bool PutBackStanding::MovedSincePutBack(const Window& other) const {
    return left.ChainPutBack(other) && !placement::Among(broughtIntoReach, other) && MovedOverHere(other);
}

// A title bar that lay under the chain as they were put back, clear of the bars and with no grab of it on the
// screen beside the chain, was left so by the player: the move laid it there no more than it lay already, be
// it a move into reach or into the view too.
std::vector<const Window*> PutBackStanding::TitleBarsUnderAsPutBack(const Window& window) const {
    std::vector<const Window*> under;
    PutBackInFrontOf(window, [&](const Window& other, const engine::Rect& chain) {
        const std::optional<engine::Vec2> moved =
            left.ChainPutBack(other) && MovedOverHere(other)
                ? MovedOnlySince(workspace, other, FindTurned(turned, other)->after)
                : std::nullopt;
        for (const Window* link = &other; moved && link; link = link->DockedChild()) {
            const engine::Rect titleBar = placement::TitleBarOf(*link);
            if (chain.Overlaps(titleBar) && UnderAsPutBack(workspace, titleBar.Moved(-*moved), chain))
                under.push_back(link);
        }
        // Every chain drawn behind it is asked.
        return false;
    });
    return under;
}

} // namespace qeld
