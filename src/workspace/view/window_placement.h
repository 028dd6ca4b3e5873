// Keeps floating windows where a player can reach them: inside the part of the screen that the fixed
// controls leave free, and with every title bar uncovered.
//
// The rectangles are in the units of the windows' container, y upward. A docked chain counts as one
// window, since it moves with its top.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {
enum class MainWasLeft;
}

// The bars, buttons and counters that show over the windows, with a margin around each.
std::vector<engine::Rect> FixedControls(const Workspace& workspace, float margin);
// The safe area less a margin, trimmed around the fixed controls that show.
engine::Rect RoomInView(const Workspace& workspace);
// The whole safe area under the counters' strip: where a header that finds no room within the margins may
// still lie, with the bars kept in sight as the rest.
engine::Rect HeaderRoom(const Workspace& workspace);

// How far down from its top a window can reach, in its own units, and stay in sight: to the margin above the
// safe area's bottom, or above the keyboard while one shows. None while its top lies out of sight, where the
// screen says nothing of how tall it should be.
std::optional<float> RoomBelowTop(const Workspace& workspace, const Window& window);
// How far right of its left edge a window can reach, in its own units, and stay in sight: to the margin
// before the safe area's right edge. None while its left edge lies out of sight.
std::optional<float> RoomRightOfLeft(const Workspace& workspace, const Window& window);

// The rectangle moved, never resized, into the room. One larger than the room keeps its top left corner in.
engine::Rect MovedInto(const engine::Rect& room, const engine::Rect& rect);

// The place nearest `wanted`, in the room, that covers none of the other windows; failing that, the nearest
// of those that cover the fewest of their title bars.
engine::Rect PlaceClearOfOthers(const engine::Rect& room, const engine::Rect& wanted,
                                std::span<const engine::Rect> windows,
                                std::span<const engine::Rect> titleBars);

// Which windows a placement brings back into view.
enum class WindowsOutOfView {
    // Every one: a turn of the screen has just moved them.
    All,
    // Only those cut by the edge of the screen. A window wholly beyond it was put there by the player, who
    // pans to it, and a restored farm with many windows would otherwise be buried under them.
    OnlyCut,
};

// Moves every chain that pokes out of the safe area into the room, clear of the others where there is room,
// and after a turn also one that it left with no grab of a title bar clear of the bars; then each code
// window fits its height to the room below it. Called once a turn of the screen has settled, and when play
// begins. Here and below, the windows `staying` are left as they are, and only made way for.
void KeepWindowsInView(Workspace& workspace, WindowsOutOfView which = WindowsOutOfView::All,
                       std::span<Window* const> staying = {});
// What of a chain the screen's edge must not cut.
enum class WhatIsCut {
    TheWindow,
    // The title bars of its links, where the player takes them: one that a side cuts with a grab of it left
    // on the screen can still be taken. A chain with one out of reach moves as far as brings its title bars
    // whole into view, or a grab of one longer than the screen onto it, and the edge may go on cutting the
    // rest of that one and the windows' bodies.
    TheTitleBar,
};

// Moves each of these chains that the screen's edge cuts, or whose title bar has no grab clear of the bars,
// just as far as brings it whole into view and out from under them, to the margin that windows keep from the
// edge and the bars, or where that hides another's title bar or the drone, to the nearest place that leaves
// them in sight, and its own title bar clear of the windows drawn in front of it, minimised where there is
// none; the others stay. Those make way once all have come, from the back to the front, each for the others
// where they now stand. One whose headers find no place behind the windows in front of it comes to the
// front, as a window that opens does. The chain of an open "main" takes its place first, and the others make
// way for the whole of it; one taller than the room hangs past the screen's bottom edge with its title bar on
// the screen. It folds as they do only where no place leaves that title bar in sight, or one of them finds no
// room beside it, nor over its body, in front of it, and it finds no other place to hang where they all find
// room clear of one another's title bars: under the counters in a row that the windows standing in front of
// it leave clear, or out past the screen's right edge where the player left it so, its run buttons on the
// screen, which is also as far as it comes in from there where coming in whole would lay it over another's
// title bar. A turn back under a view that the player has moved since returns the windows so. Main whose
// title bar lay under a window in front out of the player's sight, one of those `unseen` when last seen,
// comes forward as one left clear of them does where it finds no place behind them. The chains that came to
// the front, and main where it went behind all the others to hang with its title bar clear of those that
// stand, where no place in front of them is left to it; and the windows whose title bars main, staying where
// its least move brought it as it hides no more there than where the player left it, still lies over as the
// player left it, which stay so as the title bars that the player left under a window do.
struct BroughtIntoView {
    std::vector<Window*> cameToFront;
    Window* wentBehind = nullptr;
    std::vector<const Window*> leftUnderMain;
};
BroughtIntoView BringCutChainsIntoView(Workspace& workspace, std::span<Window* const> tops,
                                       WhatIsCut cut = WhatIsCut::TheWindow,
                                       std::span<const Window* const> unseen = {});
// Shrinks every window on the screen that is wider or taller than the safe area to fit it, as the resize grip
// would, but never below its minimum size; where a minimum is still wider, zooms out until it fits across,
// but not beyond `leastZoom`: one that would need more, as code with long lines may, opens minimised to a
// header as wide as the screen, so that the others stay large enough to read. Only "main", which the player
// types into, is fitted across however far out that takes the view. Windows wholly beyond the
// screen stay as the player left them. Called where the zoom changed under the windows, as play frames a
// grown farm.
void FitWindowsToView(Workspace& workspace, float leastZoom, std::span<Window* const> staying = {});

// Where the header of a new window that folds for room lies.
enum class FoldedHeaderRoom {
    // The nearest place that leaves the others' title bars and the drone in sight, over as little as it can
    // of the other windows.
    Nearest,
    // First where no other window lies, narrower if it must: beside the window that the player is about to
    // type into, as the first page of a farm whose player turned down the tour is, which the player's tap
    // brings to the front over the page's name.
    OverNoOther,
};

// Moves a window that has just opened into view where it covers no other window's title bar, which holds its
// run buttons, nor the drone, and as little as it can of the other windows and the farm. One that finds no
// such place opens minimised, its header placed as `folded` asks. The windows `placedAfter`, which take
// places anew after it, leave it the room where they lie now.
void PlaceNewWindow(Workspace& workspace, Window& window, std::span<Window* const> placedAfter = {},
                    FoldedHeaderRoom folded = FoldedHeaderRoom::Nearest);
// A window that its opening minimised for want of room, and that the player unfolds now, takes the place that
// it found none for: the nearest in view that leaves the others' title bars and the drone in sight, no larger
// than the room; failing that, one for which the headers that the game folded as they opened make way, then,
// where the screen holds it nowhere beside the drone, one that hides only the drone, and at last the one that
// hides fewest title bars. The headers that make way lie packed tight, a hair apart, where the usual margin
// would leave one of them over another's title bar.
void PlaceUnfoldedWindow(Workspace& workspace, Window& window);
// A window that opens where the player left it folded, as one in a chain does, lies over the headers that the
// game folded as they opened there since: they make way, taking places anew in front, as on opening now;
// one whose title bar a later one came to lie over takes a place again where they all stand, and then so does
// one that still lies over another's title bar or the drone, where it finds a place that hides nothing.
void MakeWayForWindowUnfoldedInPlace(Workspace& workspace, Window& window);
// A window that the player folded, and unfolds now, opens where it was, unless it would hide another's title
// bar there, as that of a window laid in the room that it left while folded: then it takes the nearest place
// in view that leaves the others' title bars and the drone in sight, as `PlaceUnfoldedWindow` first seeks,
// and else folds again where it was. "main", which never folds for room, takes else the nearest place where
// only headers that the game folded lie under it, which make way for it, and opens where it was where neither
// holds it, or where only such headers lie under it there.
void KeepUnfoldedClear(Workspace& workspace, Window& window);
// The same for any other window that the player unfolds where it lies folded, as one that the game folded for
// room and the player moved since, over a neighbour's title bar beside which the player dropped it; but not
// where only headers that the game folded lie under it, which make way for it instead
// (`MakeWayForWindowUnfoldedInPlace`).
void KeepUnfoldedInPlaceClear(Workspace& workspace, Window& window);
// The same within a part of the room. False, and the window stays, where no place leaves those free.
bool MoveClearWithin(Workspace& workspace, Window& window, const engine::Rect& room);
// Moves the chain of `top` just beside the drone's rectangle where it covers it, or where the two would not
// fit together in a room of that size, as the start does with "main" before it frames the two: below the
// drone on an upright screen, to its right on a sideways one.
void MoveBesideTheDrone(Workspace& workspace, Window& top, const engine::Rect& drone, engine::Vec2 room);
// Where a window goes whose header finds no place on the screen that leaves the others' title bars, the drone
// and the bars in sight.
enum class Crowded {
    // It stays in view, over as few of them as it can: a window that the player has just opened, or one
    // that a turn of the screen moved, whose title bar the player must still reach.
    CoverLeast,
    // As `CoverLeast`, for a window that opens now, drawn in front of the others: it leaves a grab of each
    // of their title bars and their run buttons in sight, where a place does, before it covers them.
    InFront,
    // A restored one waits beside the view, where the player pans to it.
    BesideTheView,
};

// Moves each chain on the screen that the screen's edge cuts, or that covers another window's title bar or
// the drone, to a place wholly on the screen that leaves them free, or else minimises it, but for an open
// "main", which hides as little of the drone as it can; a window just beside them stays. Called when play
// begins without the view that the farm was left with, and once a turn of the screen has settled.
void KeepSightsClear(Workspace& workspace, Crowded crowded, std::span<Window* const> staying = {});
// Whether a grab of a title bar that lies past the screen's edge counts: not where the screen shows the
// windows as the player saw them, which leave the finger no grab of what it shows.
enum class GrabsPastTheEdge {
    Count,
    OutOfReach,
};
// The windows, docked ones too, whose title bar the windows drawn in front of their chains leave a finger no
// grab of, as `past` counts those past the screen's edge; of the chains `among` only, under those of them.
std::vector<const Window*> TitleBarsUnderWindowsInFront(const Workspace& workspace);
std::vector<const Window*> TitleBarsUnderWindowsInFront(const Workspace& workspace,
                                                        std::span<const Window* const> among,
                                                        GrabsPastTheEdge past = GrabsPastTheEdge::Count);
// Once the windows have made way after a turn of the screen: each chain with a title bar that a window drawn
// in front of it has come to lie over moves to the nearest place that leaves it clear of them, and the
// others' title bars and the drone in sight, minimised where there is none; one whose headers find no such
// place behind them comes to the front, as a window that opens does, and so does "main", which never
// minimises for room. One of those `standing` as the player left them, of the windows `putBack` as they
// stood, is made way for by the windows over it that are not standing, where they find room, or a header
// wider than the screen by narrowing and sliding along its row past the screen's side until it leaves a grab
// of it, and else stays, unless one of them is not put back, changed by the player since. Where a title bar
// still has no grab beside the windows in front, the lone headers that are not standing pack up from the top
// left corner of the room, around those that are, narrower where they must, and all make way once more; where
// that leaves no fewer such title bars, they pack up as narrow as their buttons let them, two to a row where
// they fit so, and widen again as far as the room beside them leaves; unless that leaves no fewer either.
// Where one is still left with none on the screen, also one standing as the player left it, or where a window
// in front lies over the run buttons of an open "main", the chains that may move come to the front one by one
// from the top of the screen down, each where it leaves every other title bar clear, or else a grab of each
// and main's title bar whole, as a stair of headers, narrower where they must, over the drone where nothing
// else leaves room, over a title bar that the player left with no grab where even that leaves none, and over
// main's title bar past its run buttons after that, and where one of them finds no place beside those that
// came in before it, those that found none come in first, where that leaves fewer title bars without a grab
// and run buttons under a window, and main open first where it leaves fewer run buttons under a window, the
// headers finding room in front of its body; that stair stays only where no title bar loses its grab for
// main's run buttons, and else one for the grabs is tried, which leaves main's run buttons clear where that
// leaves no more title bars without a grab; where that leaves no fewer such title bars, every chain on the
// screen that may move comes so, unless that leaves no fewer either; one that stands as the player left it
// stays, even under an open "main" that comes over it. A header that may move and whose title bar is still
// left under a window in front then takes the nearest place clear of every title bar, out to the screen's
// edges, where the others leave one; so does a lone open window other than main, whole, behind the windows
// in front of it or else in front of them all. The title bars that the player left `under` one, docked ones
// too, stay so, and their chains make way only for the others. The chains that came to the front, in the
// order in which they last came there, which is how they are drawn. Before "main" comes to the front of the
// windows over its title bar, it slides along its row or moves up or down behind them to where its run
// buttons show beside them, clear of the drone but for an edge of it, unless it came into reach over it
// rather than put back, and of the counters' items, where it finds one; else, where main moved in this
// placement and only windows that moved too lie over its title bar, it goes up or down behind them as little
// as leaves its title bars whole clear of them, its body over no title bar behind it and clear of the drone,
// up under the counters' strip beside its items where the room below the strip holds no such place; else it
// slides along its row to a place that leaves a grab of it beside them, or with windows docked under it moves
// up or down behind them to where each of their title bars has a grab too; put back, it stays where it was
// put back rather than come to the front over a title bar that stands. Main that the player left past the
// screen's right edge, as `mainWasLeft` says, hangs past it again in a stair, its run buttons on the screen,
// where no stair within the screen leaves the code windows' run buttons clear. Main put back in front of a
// title bar that stands, drawn in front of that one as the player left it or brought there to come into
// reach, and finding no place clear of it, takes the nearest place in front that leaves it a grab and its run
// buttons in sight, past the screen's right edge, or bottom edge, where it must.
std::vector<Window*> UncoverTitleBarsUnderWindowsInFront(Workspace& workspace,
                                                         std::span<const Window* const> under,
                                                         std::span<const Window* const> putBack,
                                                         std::span<Window* const> standing,
                                                         placement::MainWasLeft mainWasLeft);
// Lifts each docked chain that reaches below what the screen shows, as a turn to a shorter screen leaves a
// tall one, as far as its top's title bar stays in sight; where that is not enough, folds the windows docked
// under its top, and then the top too, so that the chain stays whole on the screen with every title bar in
// reach; an open "main" stays open, where the others folded and the headers docked under it, leaving the
// chain to stand apart, leave it reaching past the screen's edge hanging past it with its title bar in reach.
// A chain whose windows all stay is left as it is, but one of those `cameIntoView`, put back under another
// view than the player left them under, that coming into it has left a title bar below the screen.
void FoldLinksOutOfReach(Workspace& workspace, std::span<Window* const> staying = {},
                         std::span<Window* const> cameIntoView = {});
// Moves the windows that the farm has just grown under, where there is room beside it; those that already
// lay over the farm stay.
void ClearGrownFarm(Workspace& workspace, engine::Vec2i before);
// Slides the chain of a window that the player has dropped with more than a sliver of its title bar off the
// screen, or under a bar, until the whole title bar can be taken, with its buttons and its name. One that the
// drop hung under others there stands on its own instead, and the windows above it stay. A lone open window
// that finds no place on the way clear of the others' title bars folds where it comes into reach, where its
// header covers none there.
void KeepTitleBarReachable(Workspace& workspace, Window& window);
// Whether the windows drawn in front of the window's chain leave a finger no grab of its title bar.
bool HiddenBehindTheFront(const Workspace& workspace, Window& window);
// Whether the window's title bar lies past the screen's edge or under a bar, where a finger cannot take it
// whole.
bool TitleBarOutOfReach(const Workspace& workspace, const Window& window);
// Moves a window with the chain below it.
void MoveChainBy(Window& top, engine::Vec2 offset);
// Docks the window, with the chain below it, under `parent` again, where a placement had let it stand apart:
// what the player folded, and what the game folded for room, stays so.
void DockAgain(Window& window, Window& parent);
// Which windows the resource strip's items push down.
enum class UnderTheStrip {
    // Every window whose title bar they cover: the strip has come up for the first time or the screen has
    // turned.
    All,
    // One whose title bar they come to cover, and one that the player drags there: the screen has turned
    // back. What lay under them before stays.
    NewlyCovered,
    // One whose title bar they come to cover so far that no grab of it is left on the screen beside them, and
    // one that the player drags there: the strip has filled, also while it was hidden. What the player left
    // beside them stays where it was, and so does what lay under them before, and what a move of the view
    // brings under where they stood before they filled.
    Filled,
    // Only one that the player drags there. A pan, the player's or the game's, carries the windows with the
    // farm as the player put them, also past the strip.
    Dragged,
};

// Moves down the windows whose title bar the resource strip's items would cover. Called every frame, with
// the windows that they covered when last shown, which it brings up to date, and where on the screen the
// items stood before they filled.
void KeepTitleBarsOffTheStrip(Workspace& workspace, UnderTheStrip which,
                              std::vector<engine::Ref<Window>>& covered,
                              const std::optional<engine::Rect>& itemsBefore = std::nullopt);

} // namespace qeld
