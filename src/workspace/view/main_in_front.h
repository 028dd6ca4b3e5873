// Where "main", whose title bar lies under a window drawn in front of it, goes: to the front, as a window
// that opens does, unless that lays it over a title bar that stands, when it goes back behind the windows in
// front of it, as the player had it.
//
// Coming to the front would make the player's windows make way for the one that came into reach, so main
// tries, in turn, to fold the links of its chain, to go back behind with them folded, and to take a place
// behind that leaves a grab of its title bar, before it stays in front over another's title bar.
#pragma once

namespace qeld {

class Window;

namespace placement {

struct Settling;

// "main", whose title bar lies under a window drawn in front, comes to the front and takes its place
// there. One that would lie there over a title bar that stands goes back where it came, behind the windows
// in front of it, as the player had it, and seeks a place there where its title bar is clear, where it is
// wider than the room, or else one that leaves a grab of it beside them. False where the room holds no
// place for it open.
bool PlaceFramedInFront(Settling& settling, Window& top);

} // namespace placement
} // namespace qeld
