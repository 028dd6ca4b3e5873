// The grabs that a finger finds on the title bars of the windows, beside the bars and the windows drawn in
// front of them, and what a window coming to the front over them must leave in sight of them.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/clear_place.h"
#include "workspace/view/drawing_order.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// The chains drawn in front of that of `top` that lie over a title bar of its links.
std::vector<Window*> ChainsOverTitleBars(Workspace& workspace, const Window& top, const DrawnAt& drawn);

// Which end of a title bar a grab of it is sought from.
enum class End {
    Left,
    Right,
    // Of each title bar, the end toward the side of the screen that it lies nearer, or the other where that
    // one has no grab: the middle of the screen is left to the headers that come in between.
    Outer,
    // Of each title bar, the grab at either end: a header may lie over one end where it leaves the other.
    Either,
};

// Whether the windows drawn in front of the chain leave a finger no grab of a title bar of its links on what
// the screen shows of it, but those that the player left `under` one: a header wider than the screen is
// taken only where the screen shows it. One that the screen does not show is taken where a pan brings it.
bool TitleBarWithoutAGrabInFrontOnTheScreen(const Workspace& workspace, const Window& top,
                                            const DrawnAt& drawn, std::span<const Window* const> under);

// Whether a title bar of the chain's links has no grab on the screen beside the bars and the windows drawn in
// front of it, but those that the player left `under` one.
bool TitleBarWithoutAGrabOnTheScreen(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                     std::span<const Window* const> under = {});

// "main", where it is open among the links of the chain, also docked under a page.
const Window* OpenMainIn(const Workspace& workspace, const Window& top);

// Whether a window drawn in front of the chain lies over the run buttons of a code window among its links,
// folded or open: a grab of its title bar beside them still leaves the player no way to run the code.
bool RunButtonsUnderAWindowInFront(const Workspace& workspace, const Window& top, const DrawnAt& drawn);

// The run and step buttons that the link shows, where it runs code.
std::vector<Rect> RunButtonsShown(const Workspace& workspace, const Window& link);

// Whether the run and step buttons that the link shows lie on the screen, where the player still runs its
// code.
bool RunButtonsOnTheScreen(const Workspace& workspace, const Window& link);

// What of a title bar a finger taps.
enum class Controls {
    RunButtons,
    All,
};

// What a finger taps on the title bar of a link of the chain: its run and step buttons, and with them all the
// start of its name and its fold, fullscreen and close buttons.
std::vector<Rect> HeaderControls(const Workspace& workspace, const Window& link, Controls which);

// The row of the run and step buttons that the link shows, from the start of its title bar out to the gap
// past the last of them, as tall as the buttons themselves; none where it runs no code.
std::optional<Rect> RunButtonsRow(const Workspace& workspace, const Window& link);

// Whether one of the windows `front` lies over one of the buttons themselves: one over the edge of the title
// bar above or below them leaves them to tap.
bool ButtonsUnder(std::span<const Rect> front, std::span<const Rect> buttons);

// Whether a window drawn in front of the chain lies over one of the run buttons themselves of a code window
// among its links, rather than only over the edge of its title bar above or below them.
bool RunButtonsThemselvesUnderAWindowInFront(const Workspace& workspace, const Window& top,
                                             const DrawnAt& drawn);
// The code windows among the chain's links whose run buttons themselves a window drawn in front of the chain
// lies over: one link's buttons hidden leave the player no less need of another's.
std::vector<const Window*> LinksWithRunButtonsUnderAWindowInFront(const Workspace& workspace,
                                                                  const Window& top, const DrawnAt& drawn);

// Whether a window drawn in front of "main", open in the chain, lies over its run buttons.
bool MainsRunButtonsUnderAWindowInFront(const Workspace& workspace, const Window& top, const DrawnAt& drawn);

// How much of the title bar of an open "main" a header coming to the front over it leaves in sight.
enum class MainsKept {
    // A grab, as of any other.
    AGrab,
    Whole,
    // Its run buttons, where headers crowd the screen so that main's whole title bar leaves them no place.
    RunButtons,
};

// Whose run buttons a chain coming to the front over the others leaves in sight besides the grabs.
enum class RunButtons {
    // Those of an open main, as `MainsKept` asks.
    OfMain,
    // Those of each code window too, folded or open: they lie at the left end of its title bar, which a grab
    // sought from the other end, or beside a window in front, leaves free to cover.
    OfEach,
};

// What a chain coming to the front over the others must leave in sight, as a new window does, but of their
// title bars only a grab of each, from that end, where they have one on the screen, of an open main's what
// `mains` asks, and of the others' run buttons what `buttons` asks.
Sights GrabsKept(const Workspace& workspace, const Window& top, const DrawnAt& drawn, End end,
                 MainsKept mains = MainsKept::AGrab, RunButtons buttons = RunButtons::OfMain);

struct GrabsAsked {
    MainsKept mains;
    RunButtons buttons;
};

// `GrabsKept` for each of `asked`, which share one search for the grabs: for a caller that weighs several
// ways of keeping the run buttons while the windows stand still.
std::vector<Sights> GrabsKeptEach(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                  End end, std::span<const GrabsAsked> asked);

// The sights with the drone only spared: a header that the player must reach hides the drone, which the
// player finds again by moving the view, before it leaves another's title bar without a grab.
Sights DroneSpared(const Workspace& workspace, Sights sights);

// The links whose title bars the windows drawn in front of them leave no grab of on the screen.
std::vector<const Window*> WithoutAGrabOnTheScreen(const Workspace& workspace, const DrawnAt& drawn);

// The sights without the title bars `leftWithout` a grab as the player left them, where the windows drawn in
// front of them still leave none: a header that no place leaves every title bar clear may lie over those, and
// hides none that a finger took.
Sights BesideTitleBarsLeftWithoutAGrab(const Workspace& workspace, const DrawnAt& drawn, Sights sights,
                                       std::span<const Window* const> leftWithout);

} // namespace placement
} // namespace qeld
