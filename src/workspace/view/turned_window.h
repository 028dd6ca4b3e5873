// How a window stood before a turn of the screen and after the turn's placement, which both the placement and
// the put-back on turning back read and write.
//
// A stand is measured from the farm, not the screen, so that the container's re-measuring on a turn moves no
// window that stays; a docked window's is measured from its chain, where no measuring moves it. Two stands
// are the same to within a hundredth of a unit, as the sums of a turn and back may leave them apart by as
// much.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <span>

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

// Where the window stands now.
WindowStand StandOf(const Workspace& workspace, const Window& window);

// The record of the window among those turned, if it is one of them.
const TurnedWindow* FindTurned(std::span<const TurnedWindow> turned, const Window& window);
TurnedWindow* FindTurned(std::span<TurnedWindow> turned, const Window& window);

} // namespace qeld
