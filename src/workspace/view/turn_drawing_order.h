// How a turn's placement draws the chains that it moved among the windows that stand: back where the player
// had them, behind a window whose title bar they came over, or in front of one that came over their run
// buttons, and the drawing order that a turn keeps meanwhile.
#pragma once

#include "engine/base/ref.h"
#include "workspace/view/drawing_order.h"

#include <span>
#include <vector>

namespace qeld {

namespace engine {
class Object;
}

class Window;
class Workspace;
struct TurnedWindow;

// The windows' drawing order, which a turn keeps: a window that a placement minimises would come to the
// front.
class StackingKept {
public:
    explicit StackingKept(const Workspace& workspace);
    // Also in between, so that what follows places each window where it is drawn.
    void Restore() const;
    // Windows have docked again, leaving the others: they are kept as they are drawn now.
    void Retake();
    // A chain that found its place only in front of the others stays there.
    void KeepInFront(const Window& top);
    // Main, which found its place only behind all the others, stays there.
    void KeepBehind(Window& top);
    // Where the chain was drawn before the turn, as the player left it, which no later `DrawAt` changes; -1
    // for one that was not there.
    int DrawnPlaceOf(const Window& top) const;
    // The chain is drawn there among the others from now on. Those kept in front stay where they were kept
    // among the others, to go back there on leaving the front.
    void DrawAt(const Window& top, int place);
    // Those kept in front of the others, from the back.
    std::vector<const Window*> KeptInFront() const;
    // The chain is drawn where it was among the others again, not in front of them.
    void LeaveTheFront(const Window& top);
    // Those kept in front as they were before the last `LeaveTheFront`.
    void BackToTheFront();
    // The order kept, to draw the windows so again where another that was tried does not help.
    struct Kept {
        placement::DrawingOrder places;
        std::vector<engine::Ref<engine::Object>> inFront;
    };
    Kept Keep() const { return {places, inFront}; }
    void DrawAsKept(Kept kept);
    ~StackingKept();
    StackingKept(const StackingKept&) = delete;
    StackingKept& operator=(const StackingKept&) = delete;

private:
    const Workspace& workspace;
    placement::DrawingOrder places;
    // As the player left them.
    placement::DrawingOrder drawnBefore;
    std::vector<engine::Ref<engine::Object>> inFront;
    std::vector<engine::Ref<engine::Object>> inFrontBefore;
};

// What a chain drawn back where the player had it leaves fewer of.
enum class DrawnBackFor {
    RunButtons,
    TitleBars,
};

// The chains with a code window's run buttons themselves under a window drawn in front, not only the edge of
// its title bar above or below them.
std::vector<const Window*> RunButtonsThemselvesUnder(const Workspace& workspace);

// A chain that the placement brought to the front, and that lies there over a code window's run buttons, or
// over a title bar that it leaves no grab, is drawn again where the player had it among the others, where
// that leaves fewer of them covered and no title bar, nor run buttons, newly covered: behind the window in
// front of it, one that this placement may move goes up or down to the nearest place that gives each of its
// own title bars a grab. Drawn back for run buttons, a title bar that comes into reach may keep a grab and
// its own run buttons beside it, and the chain settles clear of the drone behind the windows now in front of
// it; one that the player had in front of those run buttons too, as one that came in from past the screen's
// edge, is drawn behind the window that stands with them where that leaves fewer of them covered, as above,
// and else behind all the others, where that does, leaving at least the drone's picture clear where no place
// behind them leaves its flight clear.
void DrawBackOff(Workspace& workspace, StackingKept& stacking, std::span<TurnedWindow> turned,
                 std::span<Window* const> standing, DrawnBackFor what);

// A chain that came to the front as it came into reach, over the title bars or run buttons of windows that
// stand, is drawn where the player had it among them before any of them makes way for it, where that alone
// leaves every title bar a grab and all run buttons in sight, but those that the player left under a window:
// no window that stands need move for one that the turn brought in.
void DrawBackWhereThatLeavesAllClear(Workspace& workspace, StackingKept& stacking,
                                     std::span<TurnedWindow> turned, std::span<const Window* const> leftUnder,
                                     std::span<const Window* const> buttonsLeftUnder);

// A chain that this placement may move, and that has come to lie in front of the title bar of a window that
// stands as the player left it, is drawn behind that window, and behind every other such one, where that
// leaves fewer title bars without a grab, and no title bar, its own among them, nor run buttons newly
// covered: the window that stands keeps its place rather than make way for one that the player did not put
// there. One that came into reach in front of the others, where no run buttons lie under a window, goes
// behind so too, moving up or down behind the windows in front to the nearest place that gives its own title
// bars a grab. Drawn behind them, it settles clear of the drone where a place there is; where none is, it
// stays where it came, over the drone as it would lie in front. One that comes to lie behind them with its
// own title bar under one, beside a grab of it, moves up or down so to the nearest place that leaves it
// whole, where there is one. A title bar that it leaves then only under another chain that this placement
// may move, as main coming into a moved view leaves the page docked under it under one that came in with it,
// counts as left a grab, which that chain leaves it as it makes way in turn. A turn back draws the chain
// where it was again.
void DrawBehindTitleBarsThatStand(Workspace& workspace, StackingKept& stacking,
                                  std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                  std::span<const Window* const> under);

// A chain that this placement moved, whose code window's run buttons have come to lie under a window that
// stands, is drawn in front of that window, but behind those in front of both, where that leaves fewer run
// buttons under a window and no title bar, nor any other run buttons, newly covered: the window that stands
// keeps its place, and the run buttons that came under it show again. One whose code windows' title bars the
// player left `under` a window stays drawn so: the player covered those run buttons. A turn back draws the
// chain where it was again.
void DrawOverWindowsOnItsRunButtons(Workspace& workspace, StackingKept& stacking,
                                    std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                    std::span<const Window* const> under);

// The chains that came into reach in front of main's body, where main has since come to the front over them
// as it made way for its own title bar: drawn in front of main again, as they found their places, where they
// lie over no title bar, rather than leave their own under main.
std::vector<Window*> BackInFrontOfMain(const Workspace& workspace, std::span<Window* const> cameToFront);

} // namespace qeld
