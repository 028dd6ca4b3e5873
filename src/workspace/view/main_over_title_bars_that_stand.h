// Whether "main", open where it settled, lies over the title bar of a window that stands, drawn behind it,
// in a way that the player did not leave it: what sends main's last places behind the windows that stand, or
// folds it.
//
// The player's windows do not make way for one that came into reach, so each of these weighs what main takes
// from a title bar that stands against what the player left of it.
#pragma once

namespace qeld {

class Workspace;

namespace placement {

struct Settling;

// What main, open where it settled, may take from the title bar of a window that stands.
enum class Taken {
    // The last grab or its run buttons that the windows in front of it left.
    AGrabOrItsRunButtons,
    // The last grab that the windows standing in front of it left, where drawn behind that window main would
    // have none of its own, as the turn draws it where that leaves a grab of each: those that came in with
    // main still lie where the stair that follows moves them from.
    AGrabBesideThoseThatStand,
};

// Whether main, open where it settled, lies over the title bar of a window that stands, drawn behind it, that
// it did not lie over where the player left it, and takes from it what `taken` weighs: the player's window
// would have to make way for the one that came into reach.
bool LaidOverATitleBarThatStands(const Workspace& workspace, const Settling& start,
                                 Taken taken = Taken::AGrabOrItsRunButtons);

// Whether main, open where it settled, lies over the title bar of a window that stands, which the player had
// drawn behind main too, and whose chain would lie over main's run buttons were main drawn behind it there:
// main did not come to the front for it, and drawn behind it, main would lose its own run buttons.
bool OverATitleBarThatWouldHideItsRunButtons(const Workspace& workspace, const Settling& start);

} // namespace placement
} // namespace qeld
