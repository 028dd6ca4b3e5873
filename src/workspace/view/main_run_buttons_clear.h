// Where "main" goes when the place that it took leaves its run buttons, or every grab of its title bar, under
// the windows that stand in front of it: the player could no longer run the code, or take main, where it
// stands.
//
// It starts again from where it came into reach rather than from the place that it took, and pins itself
// where it finds a place, so that the others make way for it; where it finds none, it keeps the place that
// it took, its run buttons under those windows as before.
#pragma once

namespace qeld {

class Window;

namespace placement {

struct ChainHeld;
struct Settling;

// Main whose run buttons the player did not leave under a window in front, whose place leaves them or every
// grab of its title bar under the windows that stand in front of it, goes back where it `came` into reach
// and takes the least move from there that leaves the row of its run buttons and a grab of its title bar
// clear of them and on the screen: behind them as the player had it, whole on the screen or else hanging
// past its bottom edge; or else in front of them, hanging so, where it leaves each of their title bars a grab
// and their run buttons in sight. Where there is none, it keeps the place that it took.
void RunButtonsClearOfThoseThatStand(Settling& settling, Window& top, const ChainHeld& came);

} // namespace placement
} // namespace qeld
