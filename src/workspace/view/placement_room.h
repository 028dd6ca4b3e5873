// The measures and moves that every placement of the windows shares: the room that the screen leaves them,
// what they keep in sight, and how a window or a chain finds a place clear of it.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/clear_place.h"
#include "workspace/view/drone_sight.h"
#include "workspace/view/window_placement.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

using engine::Rect;
using engine::Vec2;
using qeld::FixedControls;

// Between a window and the screen's edges and the fixed controls.
inline constexpr float VIEW_MARGIN = 24;
// Between a window that makes way and what it keeps clear of.
inline constexpr float GAP = 8;
// Between a header and the title bars that leave it no room with the gap.
inline constexpr float HAIR = 1;
// How far the drone's picture moves as it bobs at work.
inline constexpr float BOBBING = 2 * GAP;

// Among the windows on the workspace, and not fullscreen.
bool IsPlaced(const Window& window);

// One of the windows that a placement leaves as they are.
bool Stays(std::span<Window* const> staying, const Window& window);

// The window and those docked below it.
Rect ChainRect(const Window& top);

// Whether the chain shows only its headers.
bool OnlyHeaders(const Window& top);

// Docked windows too, which hang in their chain.
Rect TitleBarOf(const Window& window);

struct Place {
    Rect rect;
    std::size_t covered;
};

// The place in the room that covers the fewest obstacles, and of those the nearest.
Place LeastCoveringPlace(const Rect& room, const Rect& wanted, std::span<const Rect> obstacles);

// A margin in the container's units, which grows as the view zooms far out, so that a window kept from an
// edge is seen to be kept from it also beside a large farm framed whole.
float MarginIn(const Workspace& workspace, float margin);

// The safe area.
Rect ScreenIn(const Workspace& workspace);

// The safe area less the margin that windows keep from its edges.
Rect SafeRoom(const Workspace& workspace);

// The top of the docked chain that holds the window.
const Window& ChainTop(const Window& window);

// The chain of "main", around which the start frames the farm: the window that the player types into.
const Window* FramedChain(const Workspace& workspace);

// "main", the window that the player types into, while it is open: it never folds for room.
const Window* OpenMain(const Workspace& workspace);

struct Others {
    std::vector<Rect> windows;
    std::vector<Rect> titleBars;
};

// The windows outside the chain of `top`.
Others OthersThan(const Workspace& workspace, const Window& top);

// The counters' items, while they show.
std::optional<Rect> ResourceItemsIn(const Workspace& workspace);
// Whether the counters' items leave the title bars of the chain's links clear: where they cover one, the
// strip pushes it down again once the windows have settled.
bool TitleBarsClearOfTheItems(const Workspace& workspace, const Window& top);

// With the margin that windows keep from them.
std::vector<Rect> FixedControls(const Workspace& workspace);

// The running program's bar while it stands over the windows. It is not among the fixed controls: it comes
// and goes with each run, and what stood clear of it stays where it is when it leaves.
std::optional<Rect> RunningBarIn(const Workspace& workspace);

// The fixed controls and the running program's bar, with the margin: what a title bar that the player drops
// comes out from under.
std::vector<Rect> ControlsOverTheWindows(const Workspace& workspace, float margin);

// What a window covers only when it covers more than an edge of it: the farm's picture, and so the drone's
// place among the windows, shifts a little with each framing. Of the drone,
// the edge is the band of its propellers too.
Sights Cores(const Workspace& workspace, const Sights& sights);

// What a window outside the chain of `top` must leave in sight, and would rather. Where the drone is only
// spared, it counts for far more than what else the window covers; where the others' title bars are not kept,
// they make way for this window afterwards.
Sights SightsAround(const Workspace& workspace, const Window& top, bool droneKept = true,
                    bool titleBarsKept = true);

// How a window may change its size to find room.
enum class Gives {
    // A lone open window shrinks, as far as its minimum; a header and a chain move as they are.
    Size,
    // A lone header narrows too, as far as its buttons and the start of its name.
    HeaderWidth,
    // The headers of a chain narrow too, together, as far as the widest of them may.
    ChainHeaderWidth,
};

// Moves the chain of `top` to the nearest place in the room that leaves the sights free, smaller as `gives`
// lets it where it fits nowhere whole. False, and it stays, where there is none.
bool PlaceClear(Window& top, const Rect& room, const Sights& sights, Gives gives = Gives::Size);

// Whether no width of the chain fits across the room: a lone window narrower than its least width, a chain
// narrower than it is.
bool WiderThanTheRoom(const Window& top, const Rect& room);

// How far along its title bar from its left end the run buttons of a window that runs code reach; none for
// another window.
std::optional<float> RunButtonsReach(const Workspace& workspace, const Window& window);

// Whether the chain, shown as its headers, is wider than the room even with each as narrow as its buttons and
// the start of its name let it.
bool NarrowestWiderThan(const Window& top, const Rect& room);

// Moves the chain of one wider than the room, which keeps the edges that it reaches past, up or down to the
// nearest place in the room that leaves the sights free. False, and it stays, where there is none.
bool PlaceClearInItsColumn(Window& top, const Rect& room, const Sights& sights);

// As the resize grip would, never below its least size.
void ShrinkInto(Window& window, Vec2 room);

// Its headers are no wider than the room, as code with long lines would make them. A link `keptOpen` stays
// as it is.
void MinimizeChain(Window& top, float roomWidth, const Window* keptOpen = nullptr);

// Folded to the room's width, a header docked under a top wider than the screen keeps the top's left end,
// and where the top hangs past the left edge it may lie wholly beyond `room`: it is then as wide as the top,
// its buttons and a grab of it on the screen where the top's are.
void WidenLinksIntoReach(Window& top, const Rect& room);

// Folded to the room's width, the top of a chain keeps its left end, and where the chain hangs past the
// screen's left edge, as a page folded over main open, it may show no grab of it on the screen, or none
// beside the counters' items that lie over what it shows: it then reaches to the right side of the room, but
// no wider than the widest of its links, its name and buttons on the screen above theirs.
void WidenTopIntoReach(const Workspace& workspace, Window& top);

// How far down a window may reach.
enum class Reaches {
    // In sight, with the margin that windows keep.
    InSight,
    // To the screen's edge, the keyboard or the buttons' row itself, and over the rest of the running
    // programs' bar, which comes over the windows only while one runs: as far as an open "main", which never
    // folds for room, may go before it folds after all.
    ToTheEdge,
};

// How low a window across these columns may reach.
float LowestInSight(const Workspace& workspace, const Rect& columns, Reaches reaches = Reaches::InSight);

// While one lives, the rooms for the windows reach up under the counters' strip, beside its items, which are
// all that the player sees of it and all of it that takes a finger: the last rows of a crowded screen, which
// a turn's stair of headers takes only where that leaves fewer title bars without a grab and run buttons
// under a window.
class RoomUnderTheStrip {
public:
    explicit RoomUnderTheStrip(Workspace& workspace);
    ~RoomUnderTheStrip();
    RoomUnderTheStrip(const RoomUnderTheStrip&) = delete;
    RoomUnderTheStrip& operator=(const RoomUnderTheStrip&) = delete;

private:
    Workspace& workspace;
    bool reachedBefore;
};

// The whole safe area under the counters' strip, out to its edges themselves: where a header lies up against
// the title bars as the last place before it covers one, since the hair that `HeaderRoom` keeps within the
// edges may leave the strip beside an edge a fraction of a pixel short of it.
Rect HeaderRoomToTheEdges(const Workspace& workspace);

// The bars and the counters kept in sight too, with places beside them however many title bars lie nearer:
// where a header goes out to the screen's safe edge and the counters.
Sights BarsKept(const Workspace& workspace, Sights sights);

// The running program's bar kept in sight too, with places beside it, while it stands over the windows.
Sights RunningBarKept(const Workspace& workspace, Sights sights);

// The error messages on the screen kept readable too, and the running program's bar: a window that opens
// now has no error of its own yet.
Sights ErrorsAndRunningBarKept(const Workspace& workspace, Sights sights);

// So many pixels of the screen, across and along, in the workspace's units.
Vec2 ShadeOf(const Workspace& workspace, float pixels);

// Less than the half pixel of the screen that no one sees, so that the sums' rounding never takes a header
// that lies over that much of a title bar to a seen one.
inline constexpr float UNSEEN_SHADE = 0.4f;

// What it keeps in sight less a shade along each edge, in pixels of the screen, that no one sees it lie over.
Sights ShadedBy(const Workspace& workspace, float pixels, Sights sights);

// What a window that opens now leaves in sight: as `SightsAround`, the error messages on the screen and the
// running program's bar. The windows `placedAfter`, which take places anew after it, leave it the room where
// they lie now.
Sights NewWindowSights(const Workspace& workspace, const Window& window,
                       std::span<Window* const> placedAfter);

// Moves the chain, already shown as its headers, to the nearest place that leaves the sights free: in the
// room as wide as it is, then narrower, then closer to the drone, a hair from the title bars or up against
// them, out to the screen's edges and beside the drone's parts. False, and it stays, where there is none.
bool PlaceHeadersClear(Workspace& workspace, Window& top, const Rect& room, const Sights& sights);

// The headers of a chain, where they find no such place as wide as they are, narrowed together as far as the
// widest of them may, in the room and then closer to the drone. False, and it stays, where there is none, and
// for a lone window.
bool PlaceChainHeadersNarrowed(Workspace& workspace, Window& top, const Rect& room, const Sights& sights);

// Where no place in the room leaves the sights free, the chain is minimised, its headers placed first as
// `folded` asks; where even they find none, narrowed together as far as they go, they cover as few of what
// must stay in sight as they can, anywhere in view, or lie just beyond the screen's nearer side. A chain
// drawn in front, as a window that opens now is, that would leave a title bar there without a grab or lie
// over run buttons takes a place that keeps them in sight where there is one, before the windows
// `placedAfter` take places anew.
void PlaceClearOrMinimized(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                           Crowded crowded = Crowded::CoverLeast, std::span<Window* const> placedAfter = {},
                           FoldedHeaderRoom folded = FoldedHeaderRoom::Nearest);

} // namespace placement
} // namespace qeld
