// Where the windows go once a turn of the screen has settled, and, on a turn back, how those put back as
// they stood there make way or are made way for.
#pragma once

#include "workspace/view/turn_drawing_order.h"
#include "workspace/view/turned_window.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

// A chain whose code windows' run buttons lie `under` the windows drawn `over` them.
struct RunButtonsCover {
    const Window* under = nullptr;
    std::vector<const Window*> over;
};

// The windows of the chains drawn in front of the run buttons of the chain that lie over them.
std::vector<const Window*> WindowsOverRunButtonsOf(const Workspace& workspace, const Window& top);

// The chains whose run buttons lie under others as they stand now.
std::vector<RunButtonsCover> RunButtonsCoveredNow(const Workspace& workspace);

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
// The windows `outOfSight` had their title bars past the screen's edge before the turn. A title bar left
// under a window stays so only where each window that the turn leaves over its run buttons lay over them as
// the player left them, before the turn, `coversLeft`, or as they are put back: a cover by one leaves another
// no room there, nor one by a window of a chain the others docked with it.
// Main's chain, put back and moved since, over whose run buttons such a window still lies, comes to the front
// where every title bar keeps a grab and every code window's run buttons show, where there is such a place.
std::vector<TurnedWindow> PlaceAfterTurn(Workspace& workspace, StackingKept& stacking,
                                         std::span<const Window* const> under,
                                         std::span<const TurnedWindow> back = {},
                                         BackUnder view = BackUnder::TheSameView,
                                         std::span<const Window* const> outOfSight = {},
                                         std::span<const RunButtonsCover> coversLeft = {});

} // namespace qeld
