// How a turn's placement draws a chain that it brought to the front back where the player had it among the
// others: behind the window in front of it, or behind one that stands with run buttons that it covers, or
// behind them all, where that leaves fewer title bars without a grab or fewer run buttons under a window.
//
// Each try is weighed against what the windows in front left covered before it, and undone where it does not
// help, so a chain goes back only as far as shows the player more. The price is a count of the whole
// workspace for every try, which the few chains that a turn brings to the front can afford.
#pragma once

#include <span>

namespace qeld {

class StackingKept;
class Window;
class Workspace;
struct TurnedWindow;

// What a chain drawn back where the player had it leaves fewer of.
enum class DrawnBackFor {
    RunButtons,
    TitleBars,
};

// A chain that the placement brought to the front, and that lies there over a code window's run buttons, or
// over a title bar that it leaves no grab, is drawn again where the player had it among the others, where
// that leaves fewer of them covered and no title bar, nor run buttons, newly covered: behind the window in
// front of it, one that this placement may move goes up or down to the nearest place that gives each of its
// own title bars a grab; drawn back for a title bar, where no place straight above or below does, as for a
// header whose column the windows in front fill, to the nearest that moves it aside too. Drawn back for run
// buttons, a title bar that comes into reach may keep a grab and its own run buttons beside it, and the chain
// settles clear of the drone behind the windows now in front of it; one that the player had in front of those
// run buttons too, as one that came in from past the screen's edge, is drawn behind the window that stands
// with them where that leaves fewer of them covered, as above, and else behind all the others, where that
// does, leaving at least the drone's picture clear where no place behind them leaves its flight clear.
// Whether it drew any chain back.
bool DrawBackOff(Workspace& workspace, StackingKept& stacking, std::span<TurnedWindow> turned,
                 std::span<Window* const> standing, DrawnBackFor what);

// A chain that came to the front as it came into reach, over the title bars or run buttons of windows that
// stand, is drawn where the player had it among them before any of them makes way for it, where that alone
// leaves every title bar a grab and all run buttons in sight, but those that the player left under a window:
// no window that stands need move for one that the turn brought in.
void DrawBackWhereThatLeavesAllClear(Workspace& workspace, StackingKept& stacking,
                                     std::span<TurnedWindow> turned, std::span<const Window* const> leftUnder,
                                     std::span<const Window* const> buttonsLeftUnder);

// A page's headers that this placement laid in front of the run buttons of `covered`, a code window that
// stands, where the player saw those buttons clear of them, and that no move before has taken off them, are
// drawn behind that window, moving up or down behind the windows now in front of them, or aside too, to the
// nearest place that gives their title bars a grab: behind it they hide nothing that the player needs. No
// title bar nor run buttons come under a window for that, nor the drone under them; else they stay as they
// are. A turn back draws them where they were again.
void DrawPageBehindRunButtonsItCoversAnew(Workspace& workspace, StackingKept& stacking, TurnedWindow& page,
                                          const Window& covered, std::span<Window* const> standing);

} // namespace qeld
