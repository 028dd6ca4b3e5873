#pragma once

#include "content/catalogue/resource_manager.h"
#include "core/string_ids.h"
#include "driver/game_test.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/raycast.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/widgets/colored_button.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/sights_on_screen.h"
#include "workspace/six_devices.h"
#include "workspace/window/window.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <ranges>
#include <set>
#include <span>

namespace qeld {

using engine::Rect;
using engine::Vec2;

std::string Describe(const Rect& rect);
std::string DescribeMove(Vec2 from, Vec2 by);
// Within a pixel or two on the screen.
constexpr float PIXELS = 2;

// How a window stands, in the units of the windows' layer and relative to the farm, which moves with the
// view.
struct Stand {
    std::string name;
    Rect fromFarm;
    bool minimized = false;
};

// What the player sees of the windows: the view, and each window from the back to the front.
struct Layout {
    float zoom = 0;
    Vec2 farmOffset{0};
    std::vector<Stand> windows;

    const Stand* Find(std::string_view name) const {
        for (const Stand& stand : windows) {
            if (stand.name == name)
                return &stand;
        }
        return nullptr;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const Stand& stand : windows)
            names.push_back(stand.name);
        return names;
    }
};

enum class Action {
    OpenCode,
    OpenHandbook,
    BuyResearch,
    Drop,
    Fold,
    FullscreenAndBack,
    RunFromFullscreen,
    TurnAndBack,
    SaveAndPlay,
    Restart,
    ZoomAndPan,
};

constexpr const char* ACTION_NAMES[] = {
    "open a code window",  "open the handbook",   "buy research",  "drag and drop",    "fold or unfold",
    "fullscreen and back", "run from fullscreen", "turn and back", "save and play on", "restart",
    "zoom and pan"};

class WindowsWander : public GameTest, public testing::WithParamInterface<Device> {
protected:
    WindowsWander() : GameTest(GetParam().profile) {}

    Workspace& TheWorkspace() { return *GameTest::Scene().GetInChildren<Workspace>(); }
    bool CanTurn() const { return GetParam().profile.system != engine::OperatingSystem::Linux; }

    void Start();

    Layout Now();

    float UnitsPerPixel() { return 1 / TheWorkspace().farmPosition.WorldScale().x; }

    // The failure names the walk, so that it can be played again.
    std::string Where() const {
        return fmt::format("{} seed {} step {} ({}); replay with QELD_WINDOW_SEEDS={}:1", GetParam().name,
                           seed, step, ACTION_NAMES[static_cast<int>(action)], seed);
    }

    // The windows not named stand as before, in the same order among themselves.
    void ExpectUnmoved(const Layout& before, const Layout& after, const std::vector<std::string>& moved = {},
                       bool comparesTheView = true);

    std::vector<Rect> Bars() { return BarsOverTheWindows(TheWorkspace()); }
    bool CanGrab(const Window& window) { return TitleBarCanBeGrabbed(TheWorkspace(), window); }

    // A finger can tap the button: it answers on the screen.
    bool CanTap(const engine::Object& button) {
        return CanReach(button) && ScreenSafeArea().Contains(engine::RectOf(button)->WorldRect().Center());
    }

    // The title bars that the player left under a window drawn in front, with no grab of them clear of it,
    // which a turn need not uncover: it stacks no window anew that the player stacked. One that the screen
    // did not show lay out of reach, where the player saw nothing over it: the turn brings it into reach, and
    // so out from under them.
    std::set<std::string> LeftUnder();

    // Of the title bars `leftUnder`, those that a turn and back laid there, under windows that it laid there
    // too, beside which they leave a grab of it past the screen's edge or under a bar, and that are on the
    // screen clear of the bars: the player stacked none of them so, and the player's pan or zoom took the
    // grab that the turn left, which leaves it out of reach as any other. One that the turn left with no grab
    // beside them at all lies so as the player had stacked it before the turn, and stays.
    std::vector<std::string> UnderWhereATurnLaidThem(const std::set<std::string>& leftUnder);

    // A turn and back lays out anew the windows that it moves, folds or unfolds; any other step that does so
    // to one leaves it where the player, or the game for the player, put it.
    void NoteLaidByATurn(const Layout& before, const Layout& after);

    // After a turn, or a turn back, a finger takes each of these title bars on the screen, clear of the bars
    // and of the windows drawn in front of it, unless the player left it under one of them. A turn back gives
    // back every window but `movers`, which came into reach or into the moved view: only they may go
    // elsewhere to leave it a grab.
    void ExpectGrabbableAfterTurn(const std::vector<std::string>& names,
                                  const std::set<std::string>& leftUnder, bool turnedBack,
                                  std::optional<std::span<const std::string>> movers = std::nullopt);

    // The code windows whose run buttons lie under a window drawn in front of them, each with the windows
    // that lie over them.
    std::map<std::string, std::set<std::string>> RunButtonsCoveredNow();

    // The top of the docked chain that holds the window.
    static const Window* TopOf(const Window* link) {
        while (link->DockedParent())
            link = link->DockedParent();
        return link;
    }

    // The windows of other chains drawn in front of the window that lie over its title bar.
    std::vector<const Window*> OverTitleBarOf(const Window& window);

    // The windows of other chains drawn in front of the window that lie over its run buttons.
    std::vector<const Window*> OverRunButtonsOf(const Window& window);

    // Which windows lie over the run buttons, and where, for the failure to tell.
    std::string OverRunButtons(const std::string& name) {
        const Window& window = *TheWorkspace().GetOpenWindow(name);
        std::vector<std::string> over;
        for (const Window* other : OverRunButtonsOf(window))
            over.push_back(other->windowName + " at " + Describe(other->GetRect().WorldRect()));
        return fmt::format(" at {}: {}", Describe(window.HeaderWorldRect()), fmt::join(over, ", "));
    }

    // What the player sees of the windows and can take: the title bars that a finger grabs, and the code
    // windows' run buttons, on the screen and clear of the bars and of the windows drawn in front of them.
    struct InSight {
        std::set<std::string> titleBars;
        std::set<std::string> runButtons;
    };

    // With `apart`, as the windows of other chains show them with its chain taken away.
    InSight WhatIsInSight(const Window* apart = nullptr);

    // The windows of other chains than those of the window and of `apart` drawn in front of the window.
    std::vector<Rect> InFrontApart(const Window& window, const Window& apart);

    // The windows of other chains than that of `over` drawn in front of the window, with `over`'s chain in
    // front of them all at `at` instead.
    std::vector<Rect> InFrontWith(const Window& window, const Window& over, const Rect& at) {
        std::vector<Rect> front{at};
        std::ranges::copy(InFrontApart(window, over), std::back_inserter(front));
        return front;
    }

    // A docked chain as it could lie anywhere: each of its windows, its title bar and its run buttons, from
    // the top's upper left corner, and how many pixels a unit of the window's own rectangle takes.
    struct ChainShape {
        struct Link {
            Rect rect;
            Rect titleBar;
            std::vector<Rect> runButtons;
            // Of a folded link, every button of its header and the start of its name, as much of it as its
            // header keeps at its least width.
            bool folded = false;
            std::vector<Rect> headerButtons;
            Rect name;
        };
        std::vector<Link> links;
        float scale = 1;
    };

    // The chain from `top` down as it stands.
    static ChainShape ShapeOf(const Window& top);

    // The chain of `top` with `link` open at the shape that `open`, taken from it, had, and the windows
    // below it lower by as much as it grew.
    static ChainShape OpenedAs(const Window& top, const Window& link, const ChainShape& open);

    // Where the chain could lie and what it would break there: its own title bar with no grab, its own run
    // buttons out of sight, the drone or another's title bar or run buttons hidden.
    struct Place {
        Rect at;
        std::vector<std::string> breaks;
    };

    // The place for the chain of `top`, shaped as `shape`, that breaks the fewest of the player's sights,
    // tried every few pixels: clear of the drone, its title bar a grab and its run buttons, folded or open,
    // whole on the screen, clear of the bars and of what lies in front of them, drawn behind every other
    // window, or in front of them all where it hides no title bar or run buttons that the others show without
    // it, nor any of a folded one's. It may hang past any edge of the screen as far as that leaves them.
    // One that breaks none is a free place. With `whole`, for a window that comes into reach, it lies whole
    // on the screen along each side where it fits. With `Free::OfAll`, it is free space as a window that the
    // game places takes: in front it hides no end of an open one's title bar either, even one that leaves a
    // grab of it, and none of the drone's body, even where it leaves the body's centre and the hubs in sight.
    // With `grabLeft`, a window of another chain whose title bar the chain lies over now, a place is free
    // only where it leaves that title bar a grab beside the windows that stay in front of it.
    enum class Free { LeavingGrabs, OfAll };
    Place BestPlaceInSight(const Window& top, const ChainShape& shape, bool whole = false,
                           Free free = Free::LeavingGrabs, const Window* grabLeft = nullptr);

    // Where one of the chains of the windows that lie over a title bar or run buttons had a free place, said
    // for the failure to tell; none where the screen left none of them such a place, so that they had to.
    // With `whole`, they came into reach, and their places lie whole on the screen. With `grabLeft`, the
    // window whose title bar they lie over, a place is free only where it leaves that title bar a grab.
    std::optional<std::string> FreePlaceForOneOf(const std::vector<const Window*>& over, bool whole = false,
                                                 const Window* grabLeft = nullptr);

    // Whether the chain of `placed`, as narrow as its headers may be, could lie somewhere on the screen,
    // clear of the bars, where it leaves a grab of every title bar that had one `before`, and with
    // `runButtonsToo` the run buttons that were in sight clear, tried every few pixels.
    bool CouldKeepInSight(const Window& placed, const InSight& before, bool runButtonsToo);

    // A window that the game placed, and those that made way for it, leave a grab of each title bar that the
    // player could take before, and the run buttons that the player saw, where the screen leaves them a place
    // that does: a place that keeps every title bar a grab comes first.
    void ExpectKeptInSight(const InSight& before, std::span<const std::string> placedNames);

    // After a turn, or a turn back, no window that the turn placed lies over a code window's run buttons, but
    // where the player left that window over them before the turn: one that covered them before leaves
    // another no right to lie there. A turn back gives every window back but those `movers`, which came into
    // reach or into the moved view: only they may go elsewhere to leave them clear.
    void ExpectRunButtonsClearAfterTurn(const std::map<std::string, std::set<std::string>>& coveredBefore,
                                        bool turnedBack,
                                        std::optional<std::span<const std::string>> movers = std::nullopt);

    void ExpectGrabbable(const std::vector<std::string>& names);

    // A window that the game has just placed: whole on the screen, over no title bar, the drone or a bar.
    // What a window at `rect` would hide of what must stay in sight: of the drone, its body or the hub of a
    // propeller, and with `wholeDrone` any of its body too.
    std::vector<std::string> Hidden(const Rect& rect, const Window& placed, bool wholeDrone = false);

    // The title bars behind a window at `rect` that it covers across their whole width, leaving no end of
    // them to take, or with `anyPart` any part of them.
    std::vector<std::string> TitleBarsHiddenWhole(const Rect& rect, const Window& placed,
                                                  bool anyPart = false);
    // Any part of the title bars outside the chain of `placed` that a window at `rect` in front of all would
    // cover.
    std::vector<std::string> TitleBarsOutsideItsChain(const Rect& rect, const Window& placed);
    // The title bars outside its chain that the windows hanging below `window`, raised by `from` on the
    // screen from where they hang now, would lie over more of raised by `to` instead: where its unfold takes
    // them down.
    std::vector<std::string> TitleBarsUnderLinksTakenDown(const Window& window, float from, float to);

    // Each docked chain from its top, as the windows are drawn.
    std::vector<const Window*> BackToFront() { return WindowsBackToFront(TheWorkspace()); }

    // Where a rectangle of that size fits on the screen and hides nothing, not even a propeller, tried
    // every few pixels. The game keeps a header a hair within the screen's edges, which its sums would
    // otherwise cross, and a hair from the drone's centre and its propellers' hubs: a place that is free
    // only up to the very edge, or up to a hub, is none.
    std::optional<Rect> FreePlace(Vec2 size, const Window& placed);

    // The chain of the window with its headers as narrow as their buttons and the start of their names let
    // them: the windows docked below it go where it goes, one under the other, the gap between them kept.
    static Vec2 LeastChainSize(const Window& placed);

    // What a window that the game has just placed hides of what must stay in sight, where a place on the
    // screen would hide nothing; where none would, it shows only its header, as narrow as its buttons and the
    // start of its name, or stays open as the player asked.
    std::optional<std::string> NeedlesslyHidden(const Window& placed, bool staysOpen);

    // A window that the player unfolds where it lay folded opens over no title bar that its header left
    // clear, where a place clear of them all holds it.
    void ExpectUnfoldedInPlaceClear(const Window& window, const Stand& folded);
    // One docked under another, other than main, opens where it hangs only clear of every title bar outside
    // its chain.
    void ExpectOpenedInItsChainClear(const Window& window);

    // The size, on the screen, that the window takes open, as its content and the player give it.
    static Vec2 OpenSize(const Window& window);
    // Whether the window, which the player folded and has just unfolded, standing so before and after, would
    // hide any of a title bar behind it where it was, at a size that it had or has open.
    bool WouldHideATitleBarInPlace(const Window& window, const Stand& was, const Stand& is, Vec2 openBefore);

    void ExpectPlacedClear(const std::string& name, bool staysOpen = false) {
        const Window* placed = TheWorkspace().GetOpenWindow(name);
        ASSERT_TRUE(placed) << Where() << ": " << name << " did not open.";
        if (const std::optional<std::string> fault = NeedlesslyHidden(*placed, staysOpen))
            ADD_FAILURE() << Where() << ": " << name << (staysOpen ? " unfolded at " : " opened at ")
                          << Describe(placed->GetRect().WorldRect()) << " " << *fault;
    }

    std::vector<std::string> NewNames(const Layout& before, const Layout& after);
    // The windows that opened between the two layouts, and those that moved, were folded or unfolded.
    std::vector<std::string> OpenedOrMovedNames(const Layout& before, const Layout& after);

    // Where a page opens fullscreen, the player reads it and leaves that for a window.
    void LeaveFullscreen();

    Window* Pick() {
        const std::vector<Window*> windows = TheWorkspace().OpenWindows();
        return windows.empty() ? nullptr : windows[random() % windows.size()];
    }

    // A point of the title bar that the window itself answers to, clear of its buttons and of the grip that
    // the window in front reaches out with; none where it is covered or off the screen.
    std::optional<Vec2> GripOf(const Window& window);

    float Uniform(float from, float to) {
        return from + (to - from) * static_cast<float>(random() % 10'000) / 10'000.0f;
    }

    // What opened since, the game placed; the rest stand as they did.
    void ExpectOpenedClear(const Layout& before, const InSight& inSight);

    void NoteFoldedByTheGame(const Layout& before, const Layout& after) {
        for (const std::string& name : NewNames(before, after)) {
            if (after.Find(name)->minimized)
                foldedByTheGame.insert(name);
        }
    }

    void OpenCode() {
        const Layout before = Now();
        const InSight inSight = WhatIsInSight();
        Tap("Plus");
        WaitForWindowsAtRest();
        ExpectOpenedClear(before, inSight);
    }

    void OpenHandbook() {
        const Layout before = Now();
        const InSight inSight = WhatIsInSight();
        Tap("Info");
        LeaveFullscreen();
        ExpectOpenedClear(before, inSight);
    }

    void BuyResearch();

    void Drop();

    // The docked chain that holds the window, from its top: a fold or a drop moves the windows below, and
    // brings the chain to the front.
    static std::vector<std::string> ChainOf(Window& window) {
        std::vector<std::string> chain;
        for (const Window* link = &window.HighestDockedParent(); link; link = link->DockedChild())
            chain.push_back(link->windowName);
        return chain;
    }

    void Fold();
    // The headers that the game folded and that moved since `before` stand clear, as a placement leaves them.
    void ExpectThoseThatMadeWayClear(const Layout& before, const Layout& after);

    void FullscreenAndBack();

    // A folded window opens for fullscreen and stays open after it, where it was, as the window frame has it;
    // the rest stand as before, and the view too unless a run moved it.
    void ExpectBackFromFullscreen(const Layout& before, Window& window, bool comparesTheView);

    // The view may move to show the drone at work; the windows stay, and what could be reached still can.
    void RunFromFullscreen();

    // On the screen from end to end, buttons and all.
    static bool IsWhole(const Rect& rect) {
        return ScreenSafeArea().Expanded(0.5f).Intersection(rect) == rect;
    }

    // A point of the farm's backdrop, where a finger pans the view.
    std::optional<Vec2> Backdrop();

    // Turned, and turned back, every title bar can be grabbed, clear of the bars and of the windows drawn in
    // front of it, but one that the player left under such a window: also one that stood as the player left
    // it, where another comes into reach. The player may look around the farm before turning back: the view
    // then shows what was in the middle, and each window stands again where the player had it wherever that
    // is whole on the screen. One whose title bar the player's own pan or zoom had left out of reach comes
    // back moved as little as puts its title bar within reach: of a chain too tall for the screen to show all
    // its title bars, the top's. So does one that an earlier turn laid under windows that it laid too, where
    // the pan or zoom has taken the grab that it left beside them off the screen or under a bar.
    void TurnAndBack();

    // "main", the window that the player types into, never folds for room: where the player left it open, a
    // turn and a turn back leave it open, at `open`, the shape it had, but where the screen leaves it no free
    // place. With `whole`, it came into reach, and its place lies whole on the screen.
    void ExpectMainOpen(bool turnedBack, const ChainShape& open, bool whole = false);

    // A window that a turn moves into the screen may come back folded, or fitted to the turned screen, which
    // is the size that it unfolds to.
    void ForgetUnfoldedSizes(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            sizes.erase(name);
    }

    // Of these, the windows whose title bars come into reach: each link of its chain, or only the top where
    // the screen is too short to show all their title bars at once.
    std::vector<std::string> ReachableOf(const std::vector<std::string>& names);

    // Each chain top among these moved no further from where it stood than brings the title bars of its
    // links whole onto the screen, with a grab's height and the margin that windows keep besides to come out
    // from under a bar; only its own where the screen is too short for them all.
    void ExpectLeastMoveIntoReach(const Layout& before, const std::vector<std::string>& brought);

    // The windows whose chain the screen's edge would cut where they stood, or whose title bar would lie
    // under the bars or the counters, which move as a whole.
    std::vector<std::string> CutUnderTheView(const Layout& layout);

    void SaveAndPlay();

    // As after SIGTERM: the app makes its closing save and ends; the player starts it again on the same
    // screen.
    void Restart(const std::filesystem::path& keepIn = {});

    // The app starts again on the screen as it is held now, turned or not.
    void RestartHeldAsNow() {
        TraceGesture("ends the app, held as it is, and starts it again");
        heldAs = engine::Vec2i(ScreenSize());
        Restart();
        heldAs.reset();
    }

    // What the app saved on quitting, copied as it stands, for the real game to start on.
    void KeepDataFolder(const std::filesystem::path& folder) {
        if (std::filesystem::exists(folder) && !std::filesystem::is_empty(folder))
            throw std::runtime_error(folder.string() + " holds files already; name a new or empty folder.");
        std::filesystem::create_directories(folder);
        std::filesystem::copy(data.path, folder, std::filesystem::copy_options::recursive);
        std::cout << "Kept the data folder before step " << step << " in " << folder.string() << "\n";
    }

    // Where a trace is asked for: each window on the screen, from the back, as a turn and a pan between
    // leave them, which the layout before the step alone does not show.
    void TraceOnTheScreen(const char* after);

    // Where the player's finger goes, in the screen's pixels from its bottom left, so that the step can be
    // played again by hand.
    static void TraceGesture(const std::string& gesture) {
        if (std::getenv("QELD_WINDOW_TRACE"))
            std::cout << "  the player " << gesture << "\n";
    }

    void TraceTap(const std::string& what, const engine::Object& button) {
        const Vec2 at = PointOf(button);
        TraceGesture(fmt::format("taps {} at ({:.1f}, {:.1f})", what, at.x, at.y));
    }

    // Each seed's walk starts from a new game; one that fails ends there, and the next is played all the
    // same.
    void PlayTheWalks();

    void Play(Action next);
    // What the player does in the step, and the checks that follow it.
    void PlayStep(Action next);

    // A point of the farm or the ground around it that a finger or the mouse takes hold of: no window, bar or
    // button answers there.
    bool IsBare(Vec2 point) {
        const engine::Object* hit = engine::Raycast(point);
        return ScreenSafeArea().Contains(point) && !TheWorkspace().GetOpenWindow(point) && hit &&
               hit->GetInParents<Workspace>() && !hit->GetInParents<Window>() &&
               std::ranges::none_of(Bars(), [&](const Rect& bar) { return bar.Contains(point); });
    }

    std::optional<Vec2> BarePoint(float reach);

    // The player pinches or turns the wheel over the farm, then drags the ground aside: the windows go with
    // the farm, none moves on it, whatever comes to lie under the counters or past an edge.
    void ZoomAndPan();

    // Drops and folds come most often, as they do in play.
    Action NextAction();

    std::mt19937 random;
    // Whether the app may end and start again between a turn and its turn back, as each draw has it.
    bool restartsWhileTurned = false;
    std::mt19937 restartDraws;
    unsigned seed = 0;
    int step = 0;
    Action action = Action::OpenCode;
    std::vector<std::string> researchLeft;
    std::map<std::string, Vec2> sizes;
    // Those that the game folded as they opened, and the player has not moved, docked, folded or shown
    // fullscreen since.
    std::set<std::string> foldedByTheGame;
    // Those that a turn and back laid out anew, and that stand so since.
    std::set<std::string> laidByATurn;
    std::vector<std::string> played;
    engine::Vec2i farmSize{0};
};

} // namespace qeld
