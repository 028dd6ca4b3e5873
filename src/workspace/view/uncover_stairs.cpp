#include "workspace/view/uncover_stairs.h"

#include "workspace/view/header_stairs.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/window/window.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace qeld::placement {

namespace {

constexpr Movers MOVERS[] = {Movers::WithoutAGrab, Movers::AllThatMayMove};

// What is left: title bars without a grab first, then whether main's run buttons are under a window, which
// the player runs the code from, then how many of the others' are.
using Left = std::tuple<std::size_t, bool, std::size_t>;

// The order in which a stair for the run buttons brings the windows in.
struct StairOrder {
    std::span<Window* const> first;
    StairFrom from = StairFrom::TheTop;
    MainWasLeft main = MainWasLeft::WithinTheRightEdge;
};

// The windows as a stair left them, to come back to once the others are tried.
struct Kept {
    StandsHeld stands;
    DrawnAt drawn;
    std::vector<Window*> cameToFront;
    // How many title bars it left without a grab.
    std::size_t withoutAGrab;
};

std::vector<const Window*> TitleBarsWithoutAGrab(const Workspace& workspace, std::span<Window* const> tops,
                                                 const DrawnAt& drawn) {
    std::vector<const Window*> grabless;
    for (const Window* top : tops) {
        if (TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn))
            grabless.push_back(top);
    }
    return grabless;
}

std::vector<const Window*> RunButtonsUnderAWindow(const Workspace& workspace, std::span<Window* const> tops,
                                                  const DrawnAt& drawn) {
    std::vector<const Window*> covered;
    for (const Window* top : tops) {
        if (RunButtonsUnderAWindowInFront(workspace, *top, drawn))
            covered.push_back(top);
    }
    return covered;
}

// The stairs tried from one stand of the windows, which each try starts from and goes back to where it is not
// kept.
class StairTries {
public:
    StairTries(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> stands,
               std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
               std::vector<Window*>& cameToFront, MainWasLeft mainWasLeft,
               std::vector<const Window*> stillWithoutAGrab, std::vector<const Window*> runButtonsLeftUnder);

    bool KeepTheFewest();

private:
    bool KeepTheFewestInTheRoom();
    std::vector<const Window*> WithoutAGrab() const { return TitleBarsWithoutAGrab(workspace, tops, drawn); }
    std::vector<const Window*> RunButtonsUnder() const {
        return RunButtonsUnderAWindow(workspace, tops, drawn);
    }
    bool MainsRunButtonsUnder() const;
    Left StillLeft() const;
    bool FewerLeft() const;
    bool FewerWithoutAGrab() const;
    bool OthersRunButtonsUnder() const;

    void StandAsBefore();
    bool Take(const Kept& kept);
    void StairUpForRunButtons(Movers which, const StairOrder& order);
    void StairAgain(Movers which, const StairOrder& order);
    void StairAgainWhereThatLeavesFewer(Movers which, const StairOrder& order, StairOrder& kept, Left before);
    void StairForRunButtonsInEachOrder(Movers which);
    bool StairForRunButtons();
    std::optional<Kept> StairForGrabs(Movers which);

    Workspace& workspace;
    std::span<Window* const> tops;
    std::span<Window* const> stands;
    std::span<const Window* const> leftWithoutAGrab;
    DrawnAt& drawn;
    std::vector<Window*>& cameToFront;
    MainWasLeft mainWasLeft;
    // Those still without a grab, which a stair for the run buttons may leave so.
    std::vector<const Window*> stillWithoutAGrab;
    // The code windows whose run buttons are under a window in front, main's among them or not, and how many
    // of those and the title bars without a grab there are.
    std::vector<const Window*> runButtonsLeftUnder;
    std::ptrdiff_t left;
    bool mainsLeftUnder;
    // The stand that each try starts from.
    StandsHeld stood;
    DrawnAt drawnBefore;
    std::vector<Window*> frontBefore;
    // A stair for the run buttons that leaves title bars without a grab stays only where one for the grabs
    // alone leaves no fewer of them, as where main's title bar whole leaves the headers no room.
    std::optional<Kept> forRunButtons;
    // Main open, where a stair may move it, to come in before the headers that it would lie over.
    std::vector<Window*> mainFirst;
};

StairTries::StairTries(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> stands,
                       std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                       std::vector<Window*>& cameToFront, MainWasLeft mainWasLeft,
                       std::vector<const Window*> stillWithoutAGrab,
                       std::vector<const Window*> runButtonsLeftUnder)
    : workspace(workspace),
      tops(tops),
      stands(stands),
      leftWithoutAGrab(leftWithoutAGrab),
      drawn(drawn),
      cameToFront(cameToFront),
      mainWasLeft(mainWasLeft),
      stillWithoutAGrab(std::move(stillWithoutAGrab)),
      runButtonsLeftUnder(std::move(runButtonsLeftUnder)),
      left(std::ssize(this->stillWithoutAGrab) + std::ssize(this->runButtonsLeftUnder)),
      mainsLeftUnder(MainsRunButtonsUnder()),
      stood(tops),
      drawnBefore(drawn),
      frontBefore(cameToFront) {
    for (Window* top : tops) {
        if (top == FramedChain(workspace) && !top->IsMinimized() && !Stays(stands, *top))
            mainFirst.push_back(top);
    }
}

bool StairTries::MainsRunButtonsUnder() const {
    return std::ranges::any_of(
        tops, [&](const Window* top) { return MainsRunButtonsUnderAWindowInFront(workspace, *top, drawn); });
}

Left StairTries::StillLeft() const {
    return std::tuple(WithoutAGrab().size(), MainsRunButtonsUnder(), RunButtonsUnder().size());
}

// Run buttons come out from under a window only where no title bar loses its grab for them, and no others go
// under one instead, but for main's.
bool StairTries::FewerLeft() const {
    const std::vector<const Window*> grabless = WithoutAGrab();
    const std::vector<const Window*> covered = RunButtonsUnder();
    const auto among = [](std::span<const Window* const> before) {
        return [before](const Window* top) { return Among(before, *top); };
    };
    if (!std::ranges::all_of(grabless, among(stillWithoutAGrab)))
        return false;
    if (mainsLeftUnder && !MainsRunButtonsUnder())
        return grabless.size() <= stillWithoutAGrab.size();
    return std::ssize(grabless) + std::ssize(covered) < left &&
           std::ranges::all_of(covered, among(runButtonsLeftUnder));
}

bool StairTries::FewerWithoutAGrab() const {
    const std::size_t grabless = WithoutAGrab().size();
    return grabless < stillWithoutAGrab.size() && (!forRunButtons || grabless < forRunButtons->withoutAGrab);
}

bool StairTries::OthersRunButtonsUnder() const {
    return std::ranges::any_of(RunButtonsUnder(),
                               [&](const Window* top) { return !Among(runButtonsLeftUnder, *top); });
}

void StairTries::StandAsBefore() {
    stood.PutBack(workspace);
    drawn = drawnBefore;
    cameToFront = frontBefore;
}

bool StairTries::Take(const Kept& kept) {
    kept.stands.PutBack(workspace);
    drawn = kept.drawn;
    cameToFront = kept.cameToFront;
    return true;
}

void StairTries::StairUpForRunButtons(Movers which, const StairOrder& order) {
    StairUp(workspace, tops, stands, leftWithoutAGrab, drawn, cameToFront, which, Stair::ForRunButtons,
            RunButtons::OfEach, order.main, order.first, order.from);
}

// The stair for the run buttons comes in once more from where the windows stood before it.
void StairTries::StairAgain(Movers which, const StairOrder& order) {
    StandAsBefore();
    StairUpForRunButtons(which, order);
}

// The stair comes in again as `order` asks, which is kept where it leaves fewer than were left `before`; else
// it comes in again as `kept`.
void StairTries::StairAgainWhereThatLeavesFewer(Movers which, const StairOrder& order, StairOrder& kept,
                                                Left before) {
    StairAgain(which, order);
    if (StillLeft() >= before)
        StairAgain(which, kept);
    else
        kept = order;
}

void StairTries::StairForRunButtonsInEachOrder(Movers which) {
    StairOrder kept;
    const std::vector<Window*> placeless =
        StairUp(workspace, tops, stands, leftWithoutAGrab, drawn, cameToFront, which, Stair::ForRunButtons,
                RunButtons::OfEach, kept.main);
    // Those that found no place beside the ones that came in before them, as a header as wide as the rows
    // beside main's run buttons, or main itself, which stands again only after the others came in around
    // where it had left, come in first where that leaves fewer title bars without a grab and run buttons
    // under a window.
    if (const Left leftNow = StillLeft(); !placeless.empty() && leftNow != Left{})
        StairAgainWhereThatLeavesFewer(which, {placeless, StairFrom::TheTop, kept.main}, kept, leftNow);
    // Main open, coming in after headers that it then lies over, leaves their run buttons under it: it comes
    // in first where that leaves fewer of them under a window, the headers finding room in front of its body,
    // below its title bar.
    if (const Left leftNow = StillLeft(); std::get<2>(leftNow) > 0 && !mainFirst.empty())
        StairAgainWhereThatLeavesFewer(which, {mainFirst, StairFrom::TheTop, kept.main}, kept, leftNow);
    // Main hangs past the screen's right edge again, where the player left it, only where no stair within the
    // screen leaves the run buttons clear.
    if (const Left leftNow = StillLeft();
        std::get<2>(leftNow) > 0 && mainWasLeft == MainWasLeft::PastTheRightEdge)
        StairAgainWhereThatLeavesFewer(which, {kept.first, StairFrom::TheTop, MainWasLeft::PastTheRightEdge},
                                       kept, leftNow);
    // Where the first header from the top takes the row under main's title bar that the later ones needed,
    // one over the other, they come in from the bottom up where that leaves fewer left.
    if (const Left leftNow = StillLeft(); leftNow != Left{})
        StairAgainWhereThatLeavesFewer(which, {kept.first, StairFrom::TheBottom, kept.main}, kept, leftNow);
}

// With each of the movers in turn until one leaves fewer left: true where that one leaves no title bar
// without a grab, and stands; else it is kept for later and the windows stand as before.
bool StairTries::StairForRunButtons() {
    for (const Movers which : MOVERS) {
        StairForRunButtonsInEachOrder(which);
        const bool keptForRunButtons = FewerLeft();
        if (keptForRunButtons && WithoutAGrab().empty())
            return true;
        if (keptForRunButtons)
            forRunButtons = Kept{StandsHeld(tops), drawn, cameToFront, WithoutAGrab().size()};
        StandAsBefore();
        if (keptForRunButtons)
            break;
    }
    return false;
}

// Main that the player left past the screen's right edge may hang past it again in a stair for the grabs, its
// run buttons on the screen, where one within the screen lays a window over the others' run buttons and
// hanging leaves them in sight with no more title bars without a grab.
struct ForGrabs {
    RunButtons buttons;
    MainWasLeft main;
};
constexpr ForGrabs WAYS_FOR_GRABS[] = {{RunButtons::OfEach, MainWasLeft::WithinTheRightEdge},
                                       {RunButtons::OfEach, MainWasLeft::PastTheRightEdge},
                                       {RunButtons::OfMain, MainWasLeft::WithinTheRightEdge}};

// A stair for the grabs leaves the code windows' run buttons in sight too, where that leaves no more title
// bars without a grab than one that keeps only the grabs: a header that keeps them clear where it comes may
// leave one that follows no place with a grab of every title bar. None where neither leaves fewer.
std::optional<Kept> StairTries::StairForGrabs(Movers which) {
    std::optional<Kept> fewest;
    bool fewestOverRunButtons = false;
    for (const auto& [buttons, main] : WAYS_FOR_GRABS) {
        const bool hangsPast = main == MainWasLeft::PastTheRightEdge;
        if (hangsPast && (mainWasLeft != MainWasLeft::PastTheRightEdge || (fewest && !fewestOverRunButtons)))
            continue;
        StairUp(workspace, tops, stands, leftWithoutAGrab, drawn, cameToFront, which, Stair::ForGrabs,
                buttons, main);
        const std::size_t grabless = WithoutAGrab().size();
        const bool overRunButtons = OthersRunButtonsUnder();
        const bool fewer = FewerWithoutAGrab() && (!fewest || grabless < fewest->withoutAGrab);
        const bool clearOfRunButtons =
            FewerWithoutAGrab() && !overRunButtons && (!fewest || grabless <= fewest->withoutAGrab);
        if (hangsPast ? clearOfRunButtons : fewer) {
            fewest = Kept{StandsHeld(tops), drawn, cameToFront, grabless};
            fewestOverRunButtons = overRunButtons;
        }
        StandAsBefore();
        const bool hangingMayClearThem =
            fewestOverRunButtons && !hangsPast && mainWasLeft == MainWasLeft::PastTheRightEdge;
        if (fewest && grabless == 0 && !hangingMayClearThem)
            break;
    }
    return fewest;
}

// A stair for the run buttons first, then one for the grabs, each with the movers of each kind in turn; where
// no stair for the grabs leaves fewer, the one for the run buttons kept for later, if any.
bool StairTries::KeepTheFewestInTheRoom() {
    if (!runButtonsLeftUnder.empty() && StairForRunButtons())
        return true;
    if (!stillWithoutAGrab.empty()) {
        for (const Movers which : MOVERS) {
            if (const std::optional<Kept> taken = StairForGrabs(which))
                return Take(*taken);
        }
    }
    if (forRunButtons)
        return Take(*forRunButtons);
    return false;
}

// Where the stairs in the room below the counters' strip still leave a title bar without a grab or run
// buttons under a window, they come in once more with the room reaching up under the strip, beside its items,
// and that is kept only where it leaves fewer: the rows that the strip leaves empty may be the only ones that
// hold a header clear of the others.
bool StairTries::KeepTheFewest() {
    const bool kept = KeepTheFewestInTheRoom();
    const Left leftBelow = StillLeft();
    if (leftBelow == Left{})
        return kept;
    const Kept below{StandsHeld(tops), drawn, cameToFront, WithoutAGrab().size()};
    const std::optional<Kept> forRunButtonsBelow = std::move(forRunButtons);
    forRunButtons.reset();
    StandAsBefore();
    bool keptUnder = false;
    {
        const RoomUnderTheStrip underTheStrip(workspace);
        keptUnder = KeepTheFewestInTheRoom();
    }
    if (keptUnder && StillLeft() < leftBelow)
        return true;
    forRunButtons = forRunButtonsBelow;
    return Take(below) && kept;
}

} // namespace

bool StairUpWhereThatLeavesFewer(Workspace& workspace, std::span<Window* const> tops,
                                 std::span<Window* const> stands,
                                 std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                                 std::vector<Window*>& cameToFront, MainWasLeft mainWasLeft) {
    std::vector<const Window*> stillWithoutAGrab = TitleBarsWithoutAGrab(workspace, tops, drawn);
    std::vector<const Window*> runButtonsLeftUnder = RunButtonsUnderAWindow(workspace, tops, drawn);
    if (stillWithoutAGrab.empty() && runButtonsLeftUnder.empty())
        return true;
    const ViewHeldStill heldStill(workspace);
    StairTries tries(workspace, tops, stands, leftWithoutAGrab, drawn, cameToFront, mainWasLeft,
                     std::move(stillWithoutAGrab), std::move(runButtonsLeftUnder));
    return tries.KeepTheFewest();
}

} // namespace qeld::placement
