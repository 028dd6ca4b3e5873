// What a turn's placement does last for the headers that it laid where the others left them no room: over the
// drone, over another's title bar, or over the title bar of one that makes way.
//
// These run once the others have made way, come in as a stair or been drawn back, because only then is the
// room there that the headers lacked. Each keeps a new place only where it leaves the rest as clear as it
// found it; else the header goes back to where the placement laid it.
#pragma once

#include <span>
#include <vector>

namespace qeld {

class StackingKept;
class Window;
class Workspace;
struct RunButtonsCover;
struct TurnedWindow;

// Headers that this placement laid over the drone, where the others left them no room then, take the nearest
// place behind the windows in front of them that leaves the drone and every title bar in sight, narrower
// where they must, now that the others have made way or come in as a stair: the drone was hidden only for
// want of room. A lone header that finds none on the screen hangs past a side of it, a grab of its title bar
// on it, a code window's past the right edge with its run buttons on it, where that leaves the drone and
// every title bar in sight, closer to the drone's picture where the room kept for its flight leaves no such
// place, and a hair from the title bars where the usual gap does. One that finds no place behind them comes
// to the front for the nearest place over their bodies that leaves the drone and every title bar in sight,
// as a header lies over main's body. A page's header that finds none there either, and that came to the
// front as it came into reach, goes back where the player had it among the others, partly under the windows
// in front of it with a grab of its title bar beside them. Main folded to its header alone goes so too. One
// that comes off leaves room for those tried before it. Those `standing` as the player left them, and the
// rest of main's chain, stay; so does one that finds no such place. The headers that came to the front.
std::vector<Window*> OffTheDroneWhereTheOthersLeaveRoom(Workspace& workspace, StackingKept& stacking,
                                                        std::span<TurnedWindow> turned,
                                                        std::span<Window* const> standing);

// Headers that this placement laid over another's title bar, where the others left them no room then, take
// the nearest place behind the windows in front of them that leaves the drone and every title bar in sight,
// narrower where they must, a chain of them narrowed together, now that the others have made way: they
// covered it only for want of room. Those `standing` as the player left them, and main's chain, stay; so does
// one that finds no such place.
void OffTitleBarsWhereTheOthersLeaveRoom(Workspace& workspace, std::span<const TurnedWindow> turned,
                                         std::span<Window* const> standing);

// Headers that this placement laid where main's chain, come to the front since for its run buttons, lies over
// their title bars take the nearest place behind the windows in front of them that leaves the drone and every
// title bar in sight, narrower where they must: they lay there only before main came over them. Those
// `standing` as the player left them, and main's chain, stay; so does one that finds no such place.
void LaidHeadersOutFromUnderMain(Workspace& workspace, std::span<const TurnedWindow> turned,
                                 std::span<Window* const> standing, const Window& main);

// A title bar put back where a turn's placement left it, which makes way, and which no move of its own has
// brought back into reach, as main too wide for a place beside the headers over it, or one that stands as the
// player left it where headers came into reach over it: the headers drawn in front of it there, lone or a
// chain of them, which that turn laid or left over it, slide along their rows, as little as leaves it a
// grab at one end of what the screen shows of it; those `staying` where they stand are not among them. Every
// other title bar that had a grab keeps one, no run buttons in sight come under them, and none comes over the
// drone; else they stay as the turn laid them.
void HeadersOverItSlideAside(Workspace& workspace, const Window& window, std::span<Window* const> staying);

// Headers that this placement laid in front of a code window's run buttons, which the player saw clear of
// them, and which found no place behind the windows in front that leaves every title bar in sight, as headers
// that came down from past the screen's top edge onto main's title bar, slide along their row off the
// buttons, as little as leaves them clear: past the screen's right edge too, as far as leaves each header's
// own title bar a grab and its run buttons on the screen, and first the way that leaves the window's name and
// its fold, fullscreen and close buttons in sight, where they were, though the other be nearer; a lone header
// that no such slide takes off them, as one wider than the screen, takes the nearest place behind the windows
// in front that leaves its title bar a grab and its run buttons beside them, past a side as far as it is
// wider than the room. Those whose run buttons the player left under the windows that lie over them still
// (`buttonsLeftUnder`) stay so; every other title bar that had a grab keeps one, no other run buttons come
// under them, and none comes over the drone; else they stay as the turn laid them. Where windows that the
// player left over some of those buttons still lie over them, standing as they are (`coversKept`), the
// headers slide off only the buttons that those leave in sight: the others were out of the player's reach
// before the turn too, and the window's title bar needs a grab only where those windows leave it one.
void HeadersOffRunButtonsSlideAside(Workspace& workspace, std::span<const TurnedWindow> turned,
                                    std::span<Window* const> standing,
                                    std::span<const Window* const> buttonsLeftUnder,
                                    std::span<const RunButtonsCover> coversKept);

} // namespace qeld
