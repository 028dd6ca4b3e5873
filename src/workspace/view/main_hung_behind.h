// Main's last places behind the windows that stand: drawn where the player had it among them, or behind them
// all, as one that the player left behind them does, its title bar clear of them.
//
// Going behind leaves the player's windows where they stand rather than have them make way for one that came
// into reach, at the cost of main's body, which they may cover: each place keeps main's title bar, or at
// least the row of its run buttons with a grab of it, clear of them and on the screen.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

class DrawingOrder;
class StandsHeld;
struct Settling;

// Main, left open, that came to the front over the windows that came into view with it only to stand where it
// stands behind them, or to hang past the screen's edge where it stands whole on the screen behind them,
// stays drawn where the player had it, behind the windows that stand in front of it, where those that came
// with it make way for the whole of it and all settle clear of one another's title bars so, rather than lie
// over a title bar that stands for one that has yet to move. What came to the front.
std::vector<Window*> StayBehindWhereItStands(Workspace& workspace, const Settling& start,
                                             std::span<Window* const> brought, const Settling& settled,
                                             const StandsHeld& held, const DrawingOrder& startOrder,
                                             std::span<Window* const> placedTops);

// Main, left open, that finds no place in front of the windows that stand nor where it is drawn among them,
// as one wider and taller than the room in front of a header that stands across its every row, goes behind
// them all and hangs there as main that the player left behind them does, its title bar clear of them; or
// else, where the headers that stand leave no row as tall as its title bar, with the row of its run buttons
// and a grab of it clear of them, the edges above and below under them, as the headers that came with it
// pile beside it where they find no other room. A chain in which main hangs goes so as one, each of its
// title bars keeping a grab. Where no place leaves the drone's flight clear, it leaves at least its picture
// where it bobs before it covers any of the drone. What came to the front there; none where no place does.
std::optional<std::vector<Window*>> HangMainBehind(Workspace& workspace, const Settling& start,
                                                   std::span<Window* const> brought, const StandsHeld& held,
                                                   const DrawingOrder& startOrder);

// Main, open atop a chain whose links it came into reach with, that settled over the title bar of a window
// that stands drawn behind it, goes behind them all as one, from where it settled, its links folded as they
// settled: its own title bar whole clear of them, each link's with a grab beside them, along the screen and
// up in the counters' strip where its column holds no such place. Where no place leaves the drone's flight
// clear, it leaves at least its picture where it bobs before it covers any of the drone. What came to the
// front there; none where no place does.
std::optional<std::vector<Window*>> HangChainBehind(Workspace& workspace, const Settling& start,
                                                    std::span<Window* const> brought,
                                                    const StandsHeld& settled,
                                                    const DrawingOrder& startOrder);

} // namespace placement
} // namespace qeld
