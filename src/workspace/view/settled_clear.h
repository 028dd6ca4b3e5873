// Whether the chains brought into view have settled clear of one another's title bars, and the ways of
// leaving those title bars that main's last places try, the strictest first.
//
// A screen that the player zoomed far in may hold no row of its own for each header: a way that lets headers
// lie over one another's title bars in front of main's body counts on the stair that follows the turn to
// give each of them a grab, so only a place that leaves nothing over them counts as clear outright.
#pragma once

#include <span>

namespace qeld {

class Window;
class Workspace;

namespace engine {
struct Rect;
}

namespace placement {

// What a settling may leave over the title bars of the chains brought into view.
enum class LeftOver {
    // Nothing: each chain is over no title bar of another.
    Nothing,
    // Headers over one another's and over those that stand, which come to the front in a stair once the
    // turn has placed every window, but nothing over main's title bar.
    HeadersBesideMain,
    // As beside main, and windows in front of main over the end of its title bar past its run buttons, as
    // those that stand where the player left them may lie.
    HeadersBesideMainsRunButtons,
};

// Whether the headers left over another's title bar may lie over its run buttons too.
enum class RunButtonsLeft {
    Clear,
    // Where no place leaves them clear: the stair that follows may still uncover them.
    MayLieUnder,
};

// What of main's title bar the windows in front of it must leave clear, beyond what `LeftOver` says.
enum class MainsLeft {
    AsTheOthers,
    // The row of its run buttons alone, as where it hangs behind every window that stands.
    ItsRunButtonsRow,
};

// A way for a settling to leave the title bars, the strictest first.
struct Leaving {
    LeftOver titleBars;
    RunButtonsLeft runButtons;
    MainsLeft mains = MainsLeft::AsTheOthers;
};
inline constexpr Leaving NOTHING_LEFT_OVER{LeftOver::Nothing, RunButtonsLeft::Clear};
inline constexpr Leaving WAYS_OF_LEAVING[] = {
    NOTHING_LEFT_OVER,
    {LeftOver::HeadersBesideMain, RunButtonsLeft::Clear},
    {LeftOver::HeadersBesideMainsRunButtons, RunButtonsLeft::Clear},
    {LeftOver::HeadersBesideMain, RunButtonsLeft::MayLieUnder},
    {LeftOver::HeadersBesideMainsRunButtons, RunButtonsLeft::MayLieUnder}};

// Whether each chain brought into view has come to stand in reach, with its title bars out from under the
// bars and clear of the windows drawn in front of it, and over no title bar of another, but as `leaving` lets
// them, or one that the player left with no grab under the windows that stand.
bool SettledClear(const Workspace& workspace, std::span<Window* const> brought, Leaving leaving);

// Whether the screen holds the whole rectangle, within the edges that the sums of a placement cross by a
// hair.
bool WholeOnTheScreen(const Workspace& workspace, const engine::Rect& rect);

} // namespace placement
} // namespace qeld
