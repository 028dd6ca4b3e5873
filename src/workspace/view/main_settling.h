// The place that "main", the window that the player types into, takes among the chains that settle with it,
// before the others make way for it.
//
// Main settles first and stays where it came into reach wherever that hides no more than the player left it
// hiding, or only the title bars of chains that have yet to take their places; otherwise it moves, in front
// where its title bar lies under a window, and hangs over the title bars behind it rather than fold.
#pragma once

namespace qeld {

class Window;

namespace placement {

enum class TitleBarEdges;
struct Settling;

// Main, where it hides what must stay in sight, takes the nearest place that leaves it in sight, in front
// where its title bar lies under a window; where that leaves its run buttons under the windows that stand,
// the least move that clears them. One taller than the room that finds none there hangs over the title bars
// behind it rather than fold, the window that the player types into open. False where the room holds no
// place for it open.
bool PlaceMain(Settling& settling, Window& top, TitleBarEdges edges);

} // namespace placement
} // namespace qeld
