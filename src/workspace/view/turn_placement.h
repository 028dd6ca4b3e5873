// Where the windows go when the screen turns, and how they come back when it turns back.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "workspace/view/turn_drawing_order.h"

#include <span>
#include <utility>
#include <vector>

namespace qeld {

class Window;
class Workspace;

// What a placement may change of a window: its place relative to the farm, which a re-measured container
// keeps, the size that the player set, how far a height that follows the content may grow, whether it
// shows only its header, and how wide, and the window that it is docked under, if any.
struct WindowStand {
    engine::Vec2 fromFarm{0};
    engine::Vec2 playerSetSize{0};
    float heightCap = 0;
    bool minimized = false;
    float headerWidth = 0;
    engine::Ref<Window> dockedParent;

    // To within a hundredth of a unit.
    bool SameAs(const WindowStand& other) const;
};

// How a window stood before a turn and after its placement.
struct TurnedWindow {
    engine::Ref<Window> window;
    WindowStand before;
    WindowStand after;
    // Where the chain of a window that the placement brought to the front was drawn among the others before.
    int drawnBefore = -1;
    // The player had left its title bar under a window drawn in front, and the turn kept it there.
    bool keptUnder = false;
    // Before the turn it lay so only as the turn before had kept it, from where the player left it so the
    // other way up.
    bool underAsKept = false;
    // Where it stood before the turn, and after it, a turn's placement had put it rather than the player.
    bool beforeByATurn = false;
    bool afterByATurn = false;
    // Its title bar lay out of sight, past the screen's edge, as the player last saw it before the turn, and
    // after it.
    bool outOfSightBefore = false;
    bool outOfSightAfter = false;
    // Where its chain was drawn among the others before the turn, and, for one put back, where it was drawn
    // as the player left it there the other way up; -1 where that is not known.
    int stackedBefore = -1;
    int stackedAfter = -1;
    // Where it stood before the turn, and after it, a turn had put it back as the player left it there.
    bool beforePutBack = false;
    bool afterPutBack = false;
    // Where it stood before the turn, and after it, the turn before had laid it out anew, and the player saw
    // it so only under a view moved since, as a turn back after a pan leaves the windows.
    bool beforeUnderAMovedView = false;
    bool afterUnderAMovedView = false;
    // The run buttons of its chain lay under a window drawn in front as the player last saw them before the
    // turn.
    bool runButtonsUnderBefore = false;
};

// The view under which windows are put back on turning back.
enum class BackUnder {
    // The one that the turn left, which turns back exactly.
    TheSameView,
    // One that the player has panned or zoomed since, whose edge may cut what stood whole before.
    AnotherView,
};

// Once a turn of the screen has settled: a window wider or taller than the screen now fits it, those that the
// turn cut come back into view, and each window on the screen leaves the others' title bars, with their run
// buttons, and the drone in sight, as a new window does, or shows only its header. The windows put `back`
// stand as the player last saw them this way up, and are only made way for, but one whose title bar the
// player's pan or zoom had left out of reach first moves as little as brings it within reach; under another
// view, those that its edge cuts first move as little as brings them whole into it. A chain that finds its
// place only in front of the others stays there, where `stacking` puts the others back, unless it lies there
// over a code window's run buttons that it leaves in sight where it was drawn before, with no title bar's
// grab nor other run buttons lost for them; drawn there, it takes the nearest place that leaves the drone in
// sight where it had hidden it only to leave the windows now in front of it a grab. So too one that lies
// there over title bars that it leaves a grab of where it was drawn before, moving up or down behind the
// windows in front as far as gives its own a grab. A title bar that comes to lie under a window drawn in
// front makes way for it, unless the player left it `under` one before the turn, or it is put back under one
// put back too where the player left it so this way up, drawn behind that one: a chain put back over a title
// bar that lay in front of it there, and that the player has drawn in front since, no longer stands as the
// player left it, and makes way for that title bar as one that moved does; one that lay so only as a turn
// kept it from the other way up, where it has since come out, makes way, and so does one that lay out of
// sight this way up, where the player saw nothing over it, or one put back where a turn back after a pan left
// it, with run buttons that the player saw before this turn under a window put back too; so does one put back
// under another view whose title bar a bar now covers where the windows in front of it leave a grab. A chain
// whose top is put back, but that has taken on windows since, is not put back as a whole: it makes way for
// the title bars that they come to lie over, and for the run buttons, which the player never saw under them.
// The windows `outOfSight` had their title bars past the screen's edge before the turn.
std::vector<TurnedWindow> PlaceAfterTurn(Workspace& workspace, StackingKept& stacking,
                                         std::span<const Window* const> under,
                                         std::span<const TurnedWindow> back = {},
                                         BackUnder view = BackUnder::TheSameView,
                                         std::span<const Window* const> outOfSight = {});

// On turning back an untouched view: each window that still stands as the turn left it stands again as before
// the turn, docked again under the window that it hung under where that one has room for it at the end of its
// chain, and one that the turn brought to the front is drawn again where it was; the others are drawn as
// `stacking` took them. Those, which need no placement, each with where it stood before this turn and stands
// now.
std::vector<TurnedWindow> PutBack(Workspace& workspace, StackingKept& stacking,
                                  std::span<const TurnedWindow> turned);

} // namespace qeld
