// The order in which the windows' chains are drawn, and the grab that a finger finds of a title bar among the
// chains drawn in front of it and the bars: what the placements on a change of the screen share.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "engine/base/ref.h"
#include "workspace/view/placement_room.h"

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

namespace engine {
class Object;
}

class Window;
class Workspace;

namespace placement {

// Where each chain is drawn among the others, from the back.
using DrawnAt = std::vector<std::pair<const Window*, int>>;

int DrawnPlace(const DrawnAt& drawn, const Window& top);

// The chains as they are drawn now.
DrawnAt DrawnNow(const Workspace& workspace);

// The chains drawn in front of that of `top`.
std::vector<Rect> InFrontOf(const Window& top, const DrawnAt& drawn);
// The windows of those chains, each apart: what lies beside a narrower link of a chain is not under it.
std::vector<Rect> LinksInFrontOf(const Window& top, const DrawnAt& drawn);

// What a chain that stays where it is drawn among the others must leave in sight, as a new window does, and
// besides the windows drawn in front of it, which would hide its own title bar.
Sights SightsBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn);

bool Among(std::span<const Window* const> windows, const Window& window);

// Whether a window drawn in front of the chain lies over the title bar of one of its links, but those that
// the player left `under` one.
bool TitleBarUnderAWindowInFront(const Window& top, const DrawnAt& drawn,
                                 std::span<const Window* const> under = {});

// Where each window is drawn among the others, to be drawn there again.
class DrawingOrder {
public:
    explicit DrawingOrder(const Workspace& workspace);
    void Restore() const;
    // Where the window was drawn; -1 for one that was not there.
    int PlaceOf(const engine::Object& window) const;

private:
    std::vector<std::pair<engine::Ref<engine::Object>, int>> places;
};

// Drawn over all the others from now on, as a window that the player takes is.
void ComeToFront(Window& top, DrawnAt& drawn);

// Drawn behind all the others from now on.
void GoBehindTheOthers(Window& top);

// How the windows of these chains stand, to stand so again where a placement does not help.
class StandsHeld {
public:
    explicit StandsHeld(std::span<Window* const> tops);
    void PutBack(Workspace& workspace) const;

private:
    struct Stood {
        Window* window;
        Vec2 at;
        Vec2 size;
        float heightCap;
        float headerWidth;
        bool minimized;
    };
    std::vector<Stood> stood;
};

// The bars and the counters' items, which stay over the windows.
std::vector<Rect> BarsOverWindows(const Workspace& workspace);

// Where a finger finds a title bar on the screen: the screen to within half a pixel of its edges, which the
// sums of a placement cross by a hair, and a pixel of the title bar's height besides past the top or bottom
// edge, as a pan may leave it.
struct Reach {
    Rect screen;
    float pixel = 1;

    explicit Reach(const Workspace& workspace);

    // What the screen shows of the title bar, where that is tall enough for a finger.
    std::optional<Rect> Shown(const Rect& titleBar) const;

    // Shown, and whole or with a grab of its length on the screen where a side cuts it.
    bool Takes(const Rect& titleBar) const;
};

// Where a finger finds the first grab of the title bar from its left end, as long as it is tall, on what the
// screen shows of it and clear of the bars. One that lies against a bar is clear of it, whatever the sums of
// a placement or a pan leave of a hair between them: a bar takes half a `pixel` less at each side, above and
// below too.
std::optional<Rect> GrabOf(const Rect& titleBar, const Rect& shown, std::span<const Rect> bars, float pixel);

bool HasAGrab(const Rect& titleBar, const Rect& shown, std::span<const Rect> bars, float pixel);

// The links of the chain whose title bars the windows drawn in front of it leave a finger no grab of.
std::vector<const Window*> LinksWithoutAGrabInFront(const Window& top, const DrawnAt& drawn, float pixel);
// Also those that they leave a grab of only past the screen's edge, where the finger cannot take it, but lie
// over what the screen shows of them.
std::vector<const Window*> LinksWithoutAGrabInFront(const Window& top, const DrawnAt& drawn,
                                                    const Reach& reach);

// Whether the windows drawn in front of the chain leave a finger no grab of the title bar of one of its
// links, but those that the player left `under` one.
bool TitleBarWithoutAGrabInFront(const Window& top, const DrawnAt& drawn, float pixel,
                                 std::span<const Window* const> under = {});

// What of main's title bar a slide behind the windows in front of it must leave beside them.
enum class SlideLeaves {
    ItsRunButtonsOrAGrab,
    ItsRunButtons,
};

// "main" open, whose title bar the windows drawn in front of it leave no grab of and which finds no place
// clear of them, stays behind them as the player had it, where it slides along its row to the nearest place
// that leaves its run buttons whole beside them, or else, as `leaves` lets it, a grab of its title bar at its
// left end: in the room, with every title bar behind it that had a grab keeping one, and over the drone or
// under the counters' items only where it already lay. Coming to the front, it would lie over their title
// bars instead. True where its title bar keeps a grab where it stands; false, and it stays, where there is no
// such place.
bool SlideToAGrabBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                        SlideLeaves leaves = SlideLeaves::ItsRunButtonsOrAGrab);

// "main" open, which finds no such place along its row, goes up or down to the nearest row beside a window
// drawn in front of it, just below or above it, the usual gap from it or else a hair, where the slide leaves
// its run buttons whole beside them, as behind headers that the player left filling the rows of the screen,
// or else, as `leaves` lets it, a grab of its title bar at its left end: the windows that stand there keep
// their places, and the title bars behind it that had a grab where it came keep one. Over the drone only
// where it already lay. False, and it stays, where there is none.
bool SlideToItsRunButtonsInAnotherRow(Workspace& workspace, Window& top, const DrawnAt& drawn,
                                      SlideLeaves leaves = SlideLeaves::ItsRunButtons);

// What of the drone a place behind the windows in front must leave in sight.
enum class DroneLeft {
    Whole,
    // Its picture where it bobs, rather than its flight, where no place leaves that clear: the player finds
    // the flight again by moving the view.
    ItsPicture,
    // Only its body and the hubs of its propellers, beside and between which it may lie where no place leaves
    // its picture clear.
    ItsParts,
    // As much as the place lets it, where no place leaves main's whole title bar clear of it.
    AsMuchAsItCan,
};

// A chain whose links' title bars the windows drawn in front of it leave no grab of, as "main" with windows
// docked under it, stays behind them as the player had it: it moves up or down to the nearest place where the
// title bar of each link lies on the screen with a grab beside them and the bars, but those that the player
// left `under` one; every other title bar that had a grab keeps one, its run buttons stay clear of them where
// they were, it lies over the drone only where it already did, none of its title bars lies under the
// counters' items, which would push it down again, nor newly under the edge of a window in front, shallower
// than the gap, where the row beside that window is as near, and `accepts` holds, where it asks more. Where
// `drone` asks only for its picture, the chain may lie over the room kept for its flight. False, and it
// stays, where there is no such place.
bool SlideUpOrDownToGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                                std::span<const Window* const> under = {},
                                const std::function<bool()>& accepts = {},
                                DroneLeft drone = DroneLeft::Whole);

// A chain that came into reach under the windows drawn in front of it, and that even folded finds no place
// clear of them, stays behind them rather than come to the front over their title bars: it moves to the
// nearest place whole in the room, or else out to the screen's edges beside the bars, where the title bar of
// each link has a grab beside them and the bars and its run buttons lie clear of them. Every other title bar
// that had a grab keeps one, it lies over no title bar of the windows behind it, over the drone only where
// it already did, and `accepts` holds, where it asks more. The rooms reach `pastTheSides` out past the
// screen's sides, where the grab that the chain leaves beside the windows in front stays on the screen.
// False, and it stays, where there is none.
bool MoveToGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                       const std::function<bool()>& accepts = {}, float pastTheSides = 0);

} // namespace placement
} // namespace qeld
