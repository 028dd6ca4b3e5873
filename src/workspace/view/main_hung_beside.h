// Main's last places where the first that it took left the chains that came into view with it no room clear
// of one another's title bars: held in a row of its own, or hung open where they all find room beside it, in
// front of the windows that stand where it must, or apart from the windows docked with it.
//
// Each place is tried from where all the windows came, as `held` and `startOrder` hold them, and judged by
// how the others settle around it, so each try settles them all anew: the strictest way of leaving their
// title bars comes first, and what came to the front in the first place that holds is what the turn keeps.
// Each gives none where no place holds, the windows left where the last try put them.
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

// Main, folded, held in each row that leaves it clear of the title bars that stand and of the drone, the
// nearest first, as the others settle around it, all of them from where they came: where they all settle
// clear of one another's title bars, what came to the front there; none where no row does. A row whole on
// the screen may cross the room kept around the drone for its flight, clear of its body and propellers: a
// turn moves main only as far as keeps it whole, rather than on past the screen's edge to leave that room;
// in a row past the right edge, which the player left it within, it narrows to end at the room's edge where
// its least width allows.
std::optional<std::vector<Window*>> HoldMainsRow(Workspace& workspace, const Settling& start,
                                                 std::span<Window* const> brought, const StandsHeld& held,
                                                 const DrawingOrder& startOrder);

// Main, left open, hung where the others find room beside it, from where they all came, in each of the ways
// of leaving their title bars, the strictest first: what came to the front there; none where no place does.
std::optional<std::vector<Window*>> HangMainBeside(Workspace& workspace, const Settling& start,
                                                   std::span<Window* const> brought, const StandsHeld& held,
                                                   const DrawingOrder& startOrder);

// Main, left open, that finds no such place behind the windows drawn in front of it comes to the front, as
// where its title bar lies under one, and hangs there where the others find room beside it, over the bodies
// of those that stand, below their title bars: what came to the front there; none where no place does.
std::optional<std::vector<Window*>> HangMainInFront(Workspace& workspace, const Settling& start,
                                                    std::span<Window* const> brought, const StandsHeld& held,
                                                    const DrawingOrder& startOrder);

// Main, left open with headers docked under it, where no place in reach holds the chain, as a screen too
// short for their title bars below its own, keeps open where the headers leave the chain and stand apart, as
// lone headers that come in with it and take a place of their own beside it or over its body, a page left
// open under it folded first: main hangs where they and the others find room beside it. A turn back docks
// them again where they still stand as the turn left them. None, with the chain docked again as it was, where
// no place does.
std::optional<std::vector<Window*>> HangMainApartFromItsHeaders(Workspace& workspace, const Settling& start,
                                                                std::span<Window* const> brought,
                                                                std::span<Window* const> placedTops);

// Main, left open and docked under another window, where no place in reach holds the chain, as one taller
// than the screen, keeps open where it leaves the chain and stands apart, with the windows docked under it,
// as the top of a chain of its own that comes into reach with the others: main hangs where they all find room
// beside it, the window that it hung under making way for it as any other. A turn back docks it again where
// it still stands as the turn left it. None, with the chain docked again as it was, where no place does.
std::optional<std::vector<Window*>> HangMainApartFromItsChain(Workspace& workspace, const Settling& start,
                                                              std::span<Window* const> brought,
                                                              std::span<Window* const> placedTops);

// Main, left open and taller than the room, that finds no place behind the windows that stand either, as
// where the headers that stand fill every row, comes to the front and hangs over their title bars, each
// keeping a grab, as the others that came with it make way for it: what came to the front there; none where
// no place does.
std::optional<std::vector<Window*>>
HangMainInFrontOverTheTitleBars(Workspace& workspace, const Settling& start, std::span<Window* const> brought,
                                const StandsHeld& held, const DrawingOrder& startOrder);

} // namespace placement
} // namespace qeld
