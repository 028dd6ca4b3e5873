// How the chain of "main" hangs past the screen's bottom edge after a turn, where it is taller than the room:
// its title bars stay on the screen, where a finger takes them, and the player finds the body below them by
// moving the view.
//
// What lies past the screen is weighed as a sight to spare rather than ruled out, so that a chain shows as
// much of itself as the drone and the title bars leave room for. The price is that a place past the edge is
// only ever dearer than one on the screen, never refused, which is why the callers try the screen first.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/turned_main_placement.h"

#include <optional>
#include <span>
#include <utility>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// Where a chain taller than the room may stand: down past the screen's bottom edge as far as leaves the title
// bars of its links on the screen, nowhere where the screen is too short for them all, and where it is wider,
// out to the screen's sides and on past the right one, so that its run buttons at the left end stay on the
// screen. What lies past the screen costs more than any window's body or the farm that the chain covers
// instead, so it shows as much of itself as the sights leave room for.
std::optional<std::pair<Rect, Sights>> RoomToHangPastTheEdge(const Workspace& workspace, const Window& top,
                                                             const Rect& room, Sights sights);

// What a chain that hangs past the screen's edge, drawn where it is among the others, leaves in sight of what
// lies `around` it: the drone and the title bars of the chains drawn behind it, and its own title bar clear
// of the chains drawn in front, under which its body may lie. A chain in front no taller than the body keeps
// the chain from lying just below it as well, which is as near as a rectangle in the chain's way can say so.
Sights HungBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn, const Sights& around);

// The chain in the room, clear of the sights; one taller than the room hangs past the screen's bottom edge.
bool PlaceFramedIn(const Workspace& workspace, Window& top, const Rect& room, const Sights& sights);

// The chain, taller than the room, whole beside the bars where the screen holds it so, or else hung in the
// room clear of what stays in sight behind the windows in front of it, or with its body under those; where
// the screen leaves it no room beside the drone's flight, so beside the drone's picture, as a header does:
// the drone stays in sight, and a place whole on the screen comes before one past its edge.
bool PlaceHungIn(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                 const Sights& behind);

// The chain of "main", no wider than the room, which finds no place whole on the screen among the title bars
// that stand, hangs past the screen's bottom edge with its title bars in reach, clear of them, of the windows
// drawn in front of it and of the drone's flight, or else of its picture, before those windows make way for
// it: the player left them there, and finds its body by moving the view.
bool PlaceHungAmongThoseThatStand(const Workspace& workspace, Window& top, const Rect& room,
                                  const DrawnAt& drawn, std::span<const Window* const> standing);

// Where every place that it may hang in hides the drone, it hangs where it hides the least of it, which the
// player finds again by moving the view: folded, the window that the player types into would be lost from
// sight instead. Where the room holds no such place, as behind windows that the player left over all of it,
// it goes out past the margins to the screen's edges beside the bars, and then on past the right edge as far
// as leaves the start of its title bar, with its run buttons, on the screen.
bool PlaceHungWhereItHidesTheLeastOfTheDrone(const Workspace& workspace, Window& top, const Rect& room,
                                             const DrawnAt& drawn, std::span<const Window* const> standing,
                                             MainWasLeft left);

} // namespace placement
} // namespace qeld
