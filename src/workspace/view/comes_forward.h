// A chain that settles behind the windows in front of it, where even its headers would hide its own title
// bars there, comes to the front instead, as a window that opens does.
//
// Coming forward puts the chain over the title bars of those windows, so one that the player left under a
// window keeps its place among them; only main, where a link docked under it came into reach under one and
// no place behind them leaves that link a grab, comes forward all the same.
#pragma once

namespace qeld {

class Window;

namespace placement {

struct Settling;

// Which of the chains left under a window in front may come forward.
enum class LeftUnder {
    Stays,
    // Only those that the player saw under it.
    StaysWhereSeen,
};

// Where even its headers find no place behind the windows in front of it, they would hide its own title
// bars: it comes to the front instead, as a window that opens does, and takes the nearest place there
// that leaves the others' title bars in sight.
bool ComesForward(Settling& settling, Window& top, LeftUnder left = LeftUnder::Stays);

} // namespace placement
} // namespace qeld
