// Where headers that come into view beside "main" open go when they find no room beside it: in front of
// main's body, clear of every title bar and the drone, below its first lines of code where the body leaves
// room, as those the player reads and types into.
//
// Main's body is the one place that a header may cover without hiding a title bar or the drone, so these are
// the settling's last places for headers; each brings the header to the front, where it stays until the turn
// puts it back where it was drawn. Each is false, and the header stays, where it finds no such place.
#pragma once

namespace qeld {

class Window;

namespace placement {

struct Settling;

// Headers that find no room beside main open lie over its body instead, in front of it, clear of every
// title bar and the drone.
bool OverMainsBody(Settling& settling, Window& top);

// Where headers may pile up in front of main's body, one that finds no room beside it lies there clear of
// main's title bars and the bars alone: the stair that follows the turn leaves each of them a grab.
bool PiledOverMainsBody(Settling& settling, Window& top);

// Headers that find no room beside main open but over the drone lie over main's body instead, in front of
// it, where they leave the drone and every title bar in sight there. False, and they stay, where they lie
// clear of the drone or find no such place.
bool OffTheDroneOverMainsBody(Settling& settling, Window& top);

// Headers that found no place beside main but over another's title bar, out of main's way, lie over main's
// body instead, in front of it, where they leave the drone and every title bar in sight there. False, and
// they stay, where they find no such place.
bool OffATitleBarOverMainsBody(Settling& settling, Window& top);

} // namespace placement
} // namespace qeld
