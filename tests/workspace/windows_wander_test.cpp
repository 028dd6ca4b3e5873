// A player plays with the windows at random, and after every step the windows still stand where the player
// left them: the game places a window only when it opens one, and then clear of the title bars, the drone and
// the bars; a drop leaves a title bar that can be grabbed; a run, fullscreen, a save and a restart move none
// of them, and a turn and back gives them back.
//
// QELD_WINDOW_SEEDS=FIRST:COUNT plays other walks than the few that CI plays; a failure names its seed and
// step, and QELD_WINDOW_TRACE=1 prints where each window stood before each step, and on the screen after each
// turn and the pan between, and where the player's fingers went.
//
// QELD_WINDOW_KEEP=DIR:STEP, with one seed, keeps the game's own data folder as it stands before that step in
// DIR, a new or empty folder: the app makes its closing save as on a quit, the folder is copied, and the walk
// plays on from a restart on it. `qeld --device phone --data DIR --service S` (and `--size 936x432` for the
// phone held sideways; S any folder but DIR) then starts on the layout that the walk had before that step.
// What the game keeps only while it runs comes back as after any restart: a turn that puts back windows where
// an earlier turn found them needs that turn played again, from a folder kept before it.
#include "content/catalogue/resource_manager.h"
#include "core/string_ids.h"
#include "driver/game_test.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/raycast.h"
#include "sights_on_screen.h"
#include "six_devices.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/widgets/colored_button.h"
#include "workspace/hud/inventory/resource_bar.h"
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

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// CI plays three walks on each device, and those that once found a window opened or unfolded over a title bar
// or a title bar left out of reach by a run, or main folded by a turn back, about twenty seconds in all. Of
// these, 9222 unfolds a page where the least covering place lines up with another's title bar to within the
// sums' rounding, and 80075 on the desktop leaves a page folded for want of room just under the main buttons,
// whose sign of why must leave them to be tapped.
std::vector<unsigned> SeedsToPlay() {
    unsigned first = 1;
    unsigned count = 3;
    std::vector<unsigned> once{256, 305, 327, 9222, 38001, 80075};
    if (const char* asked = std::getenv("QELD_WINDOW_SEEDS")) {
        std::sscanf(asked, "%u:%u", &first, &count);
        once.clear();
    }
    std::vector<unsigned> seeds(count);
    std::iota(seeds.begin(), seeds.end(), first);
    std::ranges::copy(once, std::back_inserter(seeds));
    return seeds;
}

constexpr int STEPS = 14;

// Where and before which step the walk keeps the game's data folder, if it is asked to.
struct KeptFolder {
    std::filesystem::path folder;
    int step = 0;
};

std::optional<KeptFolder> FolderToKeep() {
    const char* asked = std::getenv("QELD_WINDOW_KEEP");
    const std::string_view keep = asked ? asked : "";
    const size_t colon = keep.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return KeptFolder{std::filesystem::absolute(keep.substr(0, colon)),
                      std::atoi(std::string(keep.substr(colon + 1)).c_str())};
}

std::string Describe(const Rect& rect) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", rect.min.x, rect.min.y, rect.max.x,
                       rect.max.y);
}
std::string DescribeMove(Vec2 from, Vec2 by) {
    return fmt::format("({:.1f}, {:.1f}) by ({:.1f}, {:.1f})", from.x, from.y, by.x, by.y);
}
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

    void Start() {
        LaunchAndPlay();
        WaitForWindowsAtRest();
        MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
        Window& main = *TheWorkspace().GetOpenWindow("main");
        main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
        WaitForWindowsAtRest();
        // A new farm's first page, which a screen too small for both folds beside main.
        for (const Window* window : TheWorkspace().OpenWindows()) {
            if (window->IsMinimized())
                foldedByTheGame.insert(window->windowName);
        }
        researchLeft = {"loops", "expand", "if", "plant"};
        farmSize = MainSim::Inst()->GetWorldSize();
    }

    Layout Now() {
        Workspace& workspace = TheWorkspace();
        Layout scene{workspace.ZoomFactor(), workspace.view.FarmOffset(), {}};
        const engine::RectTransform& farm = workspace.farmPosition;
        const auto fromFarm = [&](Vec2 world) {
            return Vec2(farm.InverseTransformPoint(engine::Vec3(world, 0)));
        };
        for (const Window* window : BackToFront()) {
            const Rect rect = window->GetRect().WorldRect();
            scene.windows.push_back(
                {window->windowName, {fromFarm(rect.min), fromFarm(rect.max)}, window->IsMinimized()});
        }
        return scene;
    }

    float UnitsPerPixel() { return 1 / TheWorkspace().farmPosition.WorldScale().x; }

    // The failure names the walk, so that it can be played again.
    std::string Where() const {
        return fmt::format("{} seed {} step {} ({}); replay with QELD_WINDOW_SEEDS={}:1", GetParam().name,
                           seed, step, ACTION_NAMES[static_cast<int>(action)], seed);
    }

    // The windows not named stand as before, in the same order among themselves.
    void ExpectUnmoved(const Layout& before, const Layout& after, const std::vector<std::string>& moved = {},
                       bool comparesTheView = true) {
        if (comparesTheView) {
            EXPECT_NEAR(after.zoom, before.zoom, 1e-3f) << Where() << ": the zoom changed.";
            EXPECT_LE(glm::distance(after.farmOffset, before.farmOffset), PIXELS * UnitsPerPixel())
                << Where() << ": the view moved.";
        }
        const float tolerance = PIXELS * UnitsPerPixel();
        std::vector<std::string> orderBefore, orderAfter;
        for (const Stand& was : before.windows) {
            if (std::ranges::find(moved, was.name) != moved.end())
                continue;
            const Stand* is = after.Find(was.name);
            if (!is) {
                ADD_FAILURE() << Where() << ": " << was.name << " has gone.";
                continue;
            }
            orderBefore.push_back(was.name);
            EXPECT_EQ(is->minimized, was.minimized)
                << Where() << ": " << was.name << " was folded or unfolded.";
            for (const auto& [isCorner, wasCorner] :
                 {std::pair(is->fromFarm.min, was.fromFarm.min), {is->fromFarm.max, was.fromFarm.max}})
                EXPECT_LE(glm::distance(isCorner, wasCorner), tolerance)
                    << Where() << ": " << was.name << " moved from (" << wasCorner.x << ", " << wasCorner.y
                    << ") to (" << isCorner.x << ", " << isCorner.y << ")";
        }
        for (const Stand& is : after.windows) {
            if (std::ranges::find(orderBefore, is.name) != orderBefore.end())
                orderAfter.push_back(is.name);
        }
        EXPECT_EQ(orderAfter, orderBefore) << Where() << ": the windows are stacked anew.";
    }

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
    std::set<std::string> LeftUnder() {
        std::set<std::string> under;
        for (const Window* window : TheWorkspace().OpenWindows()) {
            const std::vector<Rect> front = WindowsInFrontOf(TheWorkspace(), *window);
            const Rect titleBar = window->HeaderWorldRect().Expanded(-0.5f);
            if (titleBar.Intersection(ScreenSafeArea()).IsEmpty())
                continue;
            if (std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(titleBar); }) &&
                !TitleBarCanBeGrabbed(TheWorkspace(), *window, front))
                under.insert(window->windowName);
        }
        return under;
    }

    // After a turn, or a turn back, a finger takes each of these title bars on the screen, clear of the bars
    // and of the windows drawn in front of it, unless the player left it under one of them.
    void ExpectGrabbableAfterTurn(const std::vector<std::string>& names,
                                  const std::set<std::string>& leftUnder, bool turnedBack) {
        const char* when = turnedBack ? "turned back" : "turned";
        bool failed = false;
        for (const std::string& name : names) {
            const Window* window = TheWorkspace().GetOpenWindow(name);
            if (!window)
                continue;
            const std::vector<Rect> front =
                leftUnder.contains(name) ? std::vector<Rect>{} : WindowsInFrontOf(TheWorkspace(), *window);
            if (TitleBarCanBeGrabbed(TheWorkspace(), *window, front))
                continue;
            const bool clearOfBars = TitleBarCanBeGrabbed(TheWorkspace(), *window);
            failed = true;
            ADD_FAILURE() << Where() << ": " << when << ", " << name << "'s title bar at "
                          << Describe(window->HeaderWorldRect())
                          << (clearOfBars
                                  ? " lies under a window drawn in front of it"
                                  : fmt::format(" is out of reach, on {} under {}",
                                                Describe(ScreenSafeArea()),
                                                fmt::join(Bars() | std::views::transform(Describe), ", ")))
                          << ".";
        }
        // The walk goes on to its end, which may be this way up or the other.
        if (failed)
            SaveScreenshot(
                fmt::format("wander_{}_{}_{}", GetParam().name, seed, turnedBack ? "back" : "turned"));
    }

    // The code windows whose run buttons lie under a window drawn in front of them.
    std::set<std::string> RunButtonsCoveredNow() {
        std::set<std::string> covered;
        for (const Window* window : TheWorkspace().OpenWindows()) {
            if (RunButtonsCovered(*window, WindowsInFrontOf(TheWorkspace(), *window)))
                covered.insert(window->windowName);
        }
        return covered;
    }

    // The top of the docked chain that holds the window.
    static const Window* TopOf(const Window* link) {
        while (link->DockedParent())
            link = link->DockedParent();
        return link;
    }

    // The windows of other chains drawn in front of the window that lie over its run buttons.
    std::vector<const Window*> OverRunButtonsOf(const Window& window) {
        std::vector<const Window*> over;
        const std::vector<const Window*> stacked = BackToFront();
        for (auto at = std::ranges::find(stacked, &window); at != stacked.end(); ++at) {
            const Rect rect = (*at)->GetRect().WorldRect();
            if (TopOf(*at) != TopOf(&window) && RunButtonsCovered(window, std::span(&rect, 1)))
                over.push_back(*at);
        }
        return over;
    }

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

    InSight WhatIsInSight() {
        InSight inSight;
        for (const Window* window : TheWorkspace().OpenWindows()) {
            const std::vector<Rect> front = WindowsInFrontOf(TheWorkspace(), *window);
            if (TitleBarCanBeGrabbed(TheWorkspace(), *window, front))
                inSight.titleBars.insert(window->windowName);
            const auto* runnable = window->Content<IRunnableWindowContent>();
            if (!runnable || RunButtonsCovered(*window, front) || RunButtonsCovered(*window, Bars()))
                continue;
            const std::vector<const engine::RectTransform*> buttons = runnable->RunButtons();
            if (std::ranges::any_of(buttons, [&](const engine::RectTransform* button) {
                    return button && button->Owner().IsActiveInHierarchy() &&
                           ScreenSafeArea().Contains(button->WorldRect().Center());
                }))
                inSight.runButtons.insert(window->windowName);
        }
        return inSight;
    }

    // The windows of other chains than that of `over` drawn in front of the window, with `over`'s chain in
    // front of them all at `at` instead.
    std::vector<Rect> InFrontWith(const Window& window, const Window& over, const Rect& at) {
        std::vector<Rect> front{at};
        const std::vector<const Window*> stacked = BackToFront();
        for (auto it = std::ranges::find(stacked, &window); it != stacked.end(); ++it) {
            if (TopOf(*it) != TopOf(&window) && TopOf(*it) != TopOf(&over))
                front.push_back((*it)->GetRect().WorldRect());
        }
        return front;
    }

    // Whether the chain of `placed`, as narrow as its headers may be, could lie somewhere on the screen,
    // clear of the bars, where it leaves a grab of every title bar that had one `before`, and with
    // `runButtonsToo` the run buttons that were in sight clear, tried every few pixels.
    bool CouldKeepInSight(const Window& placed, const InSight& before, bool runButtonsToo) {
        constexpr float STRIDE = 8;
        const Vec2 least = LeastChainSize(placed);
        Rect safe = ScreenSafeArea();
        if (const ResourceBar* strip = TheWorkspace().hudCover.ShownResourceStrip())
            safe.max.y = std::min(safe.max.y, strip->GetRect().WorldRect().min.y);
        const std::vector<Rect> bars = Bars();
        const auto keeps = [&](const Rect& place) {
            if (std::ranges::any_of(bars,
                                    [&](const Rect& bar) { return place.Expanded(-0.5f).Overlaps(bar); }))
                return false;
            return std::ranges::all_of(TheWorkspace().OpenWindows(), [&](const Window* window) {
                if (TopOf(window) == TopOf(&placed))
                    return true;
                const std::vector<Rect> front = InFrontWith(*window, placed, place);
                return (!before.titleBars.contains(window->windowName) ||
                        TitleBarCanBeGrabbed(TheWorkspace(), *window, front)) &&
                       (!runButtonsToo || !before.runButtons.contains(window->windowName) ||
                        !RunButtonsCovered(*window, front));
            });
        };
        for (float y = safe.min.y; y + least.y <= safe.max.y; y += STRIDE) {
            for (float x = safe.min.x; x + least.x <= safe.max.x; x += STRIDE) {
                if (keeps(Rect::FromSize({x, y}, least)))
                    return true;
            }
        }
        return false;
    }

    // A window that the game placed, and those that made way for it, leave a grab of each title bar that the
    // player could take before, and the run buttons that the player saw, where the screen leaves them a place
    // that does: a place that keeps every title bar a grab comes first.
    void ExpectKeptInSight(const InSight& before, std::span<const std::string> placedNames) {
        const auto placed = [&](const Window* window) {
            return std::ranges::find(placedNames, window->windowName) != placedNames.end();
        };
        bool failed = false;
        for (const Window* window : TheWorkspace().OpenWindows()) {
            const std::string& name = window->windowName;
            const std::vector<Rect> front = WindowsInFrontOf(TheWorkspace(), *window);
            if (before.titleBars.contains(name) && !TitleBarCanBeGrabbed(TheWorkspace(), *window, front) &&
                std::ranges::any_of(TheWorkspace().OpenWindows(), [&](const Window* other) {
                    return placed(other) && CouldKeepInSight(*other, before, false);
                })) {
                failed = true;
                ADD_FAILURE() << Where() << ": a window that the game placed leaves " << name
                              << "'s title bar at " << Describe(window->HeaderWorldRect()) << " no grab.";
            }
            if (!before.runButtons.contains(name) || !RunButtonsCovered(*window, front))
                continue;
            // Where the screen leaves the chain over them no such place, it lies over them.
            if (std::ranges::all_of(OverRunButtonsOf(*window), [&](const Window* other) {
                    const Window& top = *TopOf(other);
                    return placed(&top) && !CouldKeepInSight(top, before, true);
                }))
                continue;
            failed = true;
            ADD_FAILURE() << Where() << ": a window that the game placed lies over " << name
                          << "'s run buttons" << OverRunButtons(name) << ".";
        }
        if (failed)
            SaveScreenshot(fmt::format("wander_{}_{}_placed_{}", GetParam().name, seed, step));
    }

    // After a turn, or a turn back, no window that the turn placed lies over a code window's run buttons, but
    // where the player left them under one before the turn.
    void ExpectRunButtonsClearAfterTurn(const std::set<std::string>& coveredBefore, bool turnedBack) {
        bool failed = false;
        for (const std::string& name : RunButtonsCoveredNow()) {
            if (coveredBefore.contains(name))
                continue;
            failed = true;
            ADD_FAILURE() << Where() << ": " << (turnedBack ? "turned back" : "turned")
                          << ", a window lies over " << name << "'s run buttons" << OverRunButtons(name)
                          << ".";
        }
        if (failed)
            SaveScreenshot(
                fmt::format("wander_{}_{}_run_{}", GetParam().name, seed, turnedBack ? "back" : "turned"));
    }

    void ExpectGrabbable(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (const Window* window = TheWorkspace().GetOpenWindow(name))
                EXPECT_TRUE(CanGrab(*window))
                    << Where() << ": " << name << "'s title bar cannot be grabbed at "
                    << Describe(window->HeaderWorldRect()) << ".";
        }
    }

    // A window that the game has just placed: whole on the screen, over no title bar, the drone or a bar.
    // What a window at `rect` would hide of what must stay in sight: of the drone, its body or the hub of a
    // propeller, and with `wholeDrone` any of its body too.
    std::vector<std::string> Hidden(const Rect& rect, const Window& placed, bool wholeDrone = false) {
        std::vector<std::string> hidden;
        // One longer than the screen along a side cannot be whole on it there, and the edge cuts it.
        const Rect screen = ScreenSafeArea().Expanded(0.5f);
        if (std::ranges::any_of(engine::BOTH_AXES, [&](engine::Axis axis) {
                return rect.Size()[axis] <= screen.Size()[axis] &&
                       (rect.min[axis] < screen.min[axis] || rect.max[axis] > screen.max[axis]);
            }))
            hidden.push_back("the screen's edge");
        const Rect inner = rect.Expanded(-0.5f);
        if (std::ranges::any_of(Bars(), [&](const Rect& bar) { return inner.Overlaps(bar); }))
            hidden.push_back("a bar");
        // The hubs of the nearer propellers reach a little beyond the body's rectangle.
        const bool hidesTheDrone = (wholeDrone && rect.Overlaps(DroneDrawnRect())) ||
                                   std::ranges::any_of(DroneAndItsPropellersOnScreen(*this),
                                                       [&](Vec2 point) { return rect.Contains(point); });
        if (hidesTheDrone)
            hidden.push_back("the drone");
        // A window hides only what lies behind it, as the headers that made way for it and came to the front
        // do not.
        const std::vector<const Window*> stacked = BackToFront();
        const auto behind = std::ranges::find(stacked, &placed);
        for (const Window* other : std::ranges::subrange(stacked.begin(), behind)) {
            if (inner.Overlaps(other->HeaderWorldRect()))
                hidden.push_back(other->windowName + "'s title bar");
        }
        // And what lies in front of it hides its own title bar there, which a turn leaves where it is drawn.
        const auto top = [](const Window* window) {
            while (window->DockedParent())
                window = window->DockedParent();
            return window;
        };
        // The title bar at `rect`, less half a pixel all round, as the other rectangles are taken, and those
        // of the windows docked below it, which go where it goes.
        std::vector<Rect> titleBars{
            {{inner.min.x, rect.max.y - placed.HeaderWorldRect().Height() + 0.5f}, inner.max}};
        const Rect stood = placed.GetRect().WorldRect();
        const Vec2 moved(rect.min.x - stood.min.x, rect.max.y - stood.max.y);
        for (const Window* link = placed.DockedChild(); link; link = link->DockedChild()) {
            const Rect header = link->HeaderWorldRect().Expanded(-0.5f);
            titleBars.push_back({header.min + moved, header.max + moved});
        }
        for (const Window* other : std::ranges::subrange(behind, stacked.end())) {
            if (top(other) != top(&placed) && std::ranges::any_of(titleBars, [&](const Rect& titleBar) {
                    return titleBar.Overlaps(other->GetRect().WorldRect());
                }))
                hidden.push_back("under " + other->windowName);
        }
        return hidden;
    }

    // The title bars behind a window at `rect` that it covers across their whole width, leaving no end of
    // them to take, or with `anyPart` any part of them.
    std::vector<std::string> TitleBarsHiddenWhole(const Rect& rect, const Window& placed,
                                                  bool anyPart = false) {
        const std::vector<const Window*> stacked = BackToFront();
        std::vector<std::string> hidden;
        const Rect inner = rect.Expanded(-0.5f);
        for (const Window* other :
             std::ranges::subrange(stacked.begin(), std::ranges::find(stacked, &placed))) {
            const Rect titleBar = other->HeaderWorldRect();
            if (inner.Overlaps(titleBar) &&
                (anyPart || (rect.min.x <= titleBar.min.x && rect.max.x >= titleBar.max.x)))
                hidden.push_back(other->windowName + "'s title bar");
        }
        return hidden;
    }

    // Each docked chain from its top, as the windows are drawn.
    std::vector<const Window*> BackToFront() { return WindowsBackToFront(TheWorkspace()); }

    // Where a rectangle of that size fits on the screen and hides nothing, not even a propeller, tried
    // every few pixels. The game keeps a header a hair within the screen's edges, which its sums would
    // otherwise cross: a place that is free only up to the very edge is none.
    std::optional<Rect> FreePlace(Vec2 size, const Window& placed) {
        constexpr float STRIDE = 6;
        constexpr float HAIR = 1;
        Rect safe = ScreenSafeArea().Expanded(-HAIR);
        // The strip of counters along the top is the HUD's, also between its items.
        if (const ResourceBar* strip = TheWorkspace().hudCover.ShownResourceStrip())
            safe.max.y = std::min(safe.max.y, strip->GetRect().WorldRect().min.y);
        for (float y = safe.min.y; y + size.y <= safe.max.y; y += STRIDE) {
            for (float x = safe.min.x; x + size.x <= safe.max.x; x += STRIDE) {
                if (const Rect place = Rect::FromSize({x, y}, size); Hidden(place, placed, true).empty())
                    return place;
            }
        }
        return std::nullopt;
    }

    // The chain of the window with its headers as narrow as their buttons and the start of their names let
    // them: the windows docked below it go where it goes, one under the other.
    static Vec2 LeastChainSize(const Window& placed) {
        Vec2 least(0);
        for (const Window* link = &placed; link; link = link->DockedChild()) {
            const Rect taken = link->GetRect().WorldRect();
            const Vec2 size = link->IsMinimized()
                                  ? Vec2(link->LeastHeaderWidth() * taken.Width() / link->GetRect().Size().x,
                                         taken.Height())
                                  : taken.Size();
            least = {std::max(least.x, size.x), least.y + size.y};
        }
        return least;
    }

    // What a window that the game has just placed hides of what must stay in sight, where a place on the
    // screen would hide nothing; where none would, it shows only its header, as narrow as its buttons and the
    // start of its name, or stays open as the player asked.
    std::optional<std::string> NeedlesslyHidden(const Window& placed, bool staysOpen) {
        const Rect rect = placed.GetRect().WorldRect();
        const std::vector<std::string> hidden = Hidden(rect, placed);
        if (hidden.empty())
            return std::nullopt;
        const Vec2 least = LeastChainSize(placed);
        const std::optional<Rect> free = FreePlace(least, placed);
        // One that unfolds with no free place may cover an end of another's title bar, never all of it.
        if (const std::vector<std::string> whole = TitleBarsHiddenWhole(rect, placed);
            staysOpen && !placed.IsMinimized() && !whole.empty())
            return fmt::format("over the whole of {}", fmt::join(whole, ", "));
        if ((placed.IsMinimized() || staysOpen) && !free)
            return std::nullopt;
        return fmt::format("over {}; {}", fmt::join(hidden, ", "),
                           free ? "free at " + Describe(*free) : std::string("open, with no room"));
    }

    void ExpectPlacedClear(const std::string& name, bool staysOpen = false) {
        const Window* placed = TheWorkspace().GetOpenWindow(name);
        ASSERT_TRUE(placed) << Where() << ": " << name << " did not open.";
        if (const std::optional<std::string> fault = NeedlesslyHidden(*placed, staysOpen))
            ADD_FAILURE() << Where() << ": " << name << (staysOpen ? " unfolded at " : " opened at ")
                          << Describe(placed->GetRect().WorldRect()) << " " << *fault;
    }

    std::vector<std::string> NewNames(const Layout& before, const Layout& after) {
        std::vector<std::string> names;
        for (const Stand& stand : after.windows) {
            if (!before.Find(stand.name))
                names.push_back(stand.name);
        }
        return names;
    }

    // Where a page opens fullscreen, the player reads it and leaves that for a window.
    void LeaveFullscreen() {
        Wait(0.5f);
        if (Window* page = Window::ActiveFullscreenWindow()) {
            Tap(*page->Owner().FindDescendant("Fullscreen"));
            Wait(0.5f);
        }
        WaitForWindowsAtRest();
    }

    Window* Pick() {
        const std::vector<Window*> windows = TheWorkspace().OpenWindows();
        return windows.empty() ? nullptr : windows[random() % windows.size()];
    }

    // A point of the title bar that the window itself answers to, clear of its buttons and of the grip that
    // the window in front reaches out with; none where it is covered or off the screen.
    std::optional<Vec2> GripOf(const Window& window) {
        const Rect header = window.HeaderWorldRect();
        for (const float along : {0.45f, 0.3f, 0.6f, 0.2f, 0.7f}) {
            const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
            const engine::Object* hit = engine::Raycast(point);
            if (ScreenSafeArea().Contains(point) && TheWorkspace().GetOpenWindow(point) == &window && hit &&
                hit->GetInParents<Window>() == &window &&
                std::ranges::none_of(Bars(), [&](const Rect& bar) { return bar.Contains(point); }))
                return point;
        }
        return std::nullopt;
    }

    float Uniform(float from, float to) {
        return from + (to - from) * static_cast<float>(random() % 10'000) / 10'000.0f;
    }

    // What opened since, the game placed; the rest stand as they did.
    void ExpectOpenedClear(const Layout& before, const InSight& inSight) {
        const Layout after = Now();
        ExpectKeptInSight(inSight, NewNames(before, after));
        ExpectUnmoved(before, after, NewNames(before, after));
        for (const std::string& name : NewNames(before, after))
            ExpectPlacedClear(name);
        NoteFoldedByTheGame(before, after);
    }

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

    void BuyResearch() {
        if (researchLeft.empty())
            return OpenHandbook();
        const Layout before = Now();
        const InSight inSight = WhatIsInSight();
        // A run may have moved the view, and the windows with it, off the screen; the player pans to them.
        std::vector<std::string> inReach;
        for (const Window* window : TheWorkspace().OpenWindows()) {
            if (CanGrab(*window))
                inReach.push_back(window->windowName);
        }
        Tap("Research");
        Wait(0.3f);
        const std::string research = researchLeft.front();
        researchLeft.erase(researchLeft.begin());
        // What lies beyond the tree's first screen, or waits for other research, is left for later.
        if (FindReachable(research)) {
            Tap(research);
            Wait(0.3f);
            if (FindReachable("TooltipAction"))
                Tap("TooltipAction");
        }
        Wait(0.3f);
        if (IsOpen(TheWorkspace().overlays.researchMenu))
            Tap("Research");
        LeaveFullscreen();
        // A farm that grows under windows has them make way for it, and leaves those in reach in reach.
        if (MainSim::Inst()->GetWorldSize() != farmSize) {
            // Any window may have made way, yet a place for one that takes the grab of a page that the
            // research opened only trades one title bar for another.
            InSight kept = inSight;
            for (const std::string& name : NewNames(before, Now())) {
                const Window* page = TheWorkspace().GetOpenWindow(name);
                if (page &&
                    TitleBarCanBeGrabbed(TheWorkspace(), *page, WindowsInFrontOf(TheWorkspace(), *page)))
                    kept.titleBars.insert(name);
            }
            ExpectKeptInSight(kept, Now().Order());
            NoteFoldedByTheGame(before, Now());
            farmSize = MainSim::Inst()->GetWorldSize();
            for (const Window* window : TheWorkspace().OpenWindows()) {
                if (std::ranges::find(inReach, window->windowName) != inReach.end())
                    EXPECT_TRUE(CanGrab(*window))
                        << Where() << ": " << window->windowName << " is out of reach at "
                        << Describe(window->HeaderWorldRect()) << ".";
            }
            return;
        }
        ExpectOpenedClear(before, inSight);
    }

    void Drop() {
        Window* window = Pick();
        const std::optional<Vec2> grip = window ? GripOf(*window) : std::nullopt;
        if (!grip)
            return;
        const Vec2 screen = ScreenSize();
        const Vec2 to(Uniform(-0.4f, 1.4f) * screen.x, Uniform(-0.3f, 1.3f) * screen.y);
        // A finger that moves less than that taps: where it lies on a run button, the code starts and the
        // view follows it, however fast the program's thread gets going.
        if (glm::distance(*grip, to) < engine::EventSystem::Inst()->dragThreshold)
            return;
        const Layout before = Now();
        const std::vector<std::string> chainBefore = ChainOf(*window);
        TraceGesture(fmt::format("drags {} from {}", window->windowName, DescribeMove(*grip, to - *grip)));
        Drag(*grip, to - *grip);
        WaitForWindowsAtRest();
        // A fullscreen window stands on no layout of the windows: the walk ends here.
        if (window->IsFullscreen()) {
            ADD_FAILURE() << Where() << ": a drag of " << window->windowName
                          << "'s title bar opened it fullscreen.";
            return;
        }
        const Layout after = Now();
        // It may have left the chain it hung in, and docked under another.
        std::vector<std::string> moved = ChainOf(*window);
        std::ranges::copy(chainBefore, std::back_inserter(moved));
        ExpectUnmoved(before, after, moved);
        for (const std::string& name : moved)
            foldedByTheGame.erase(name);
        ExpectGrabbable({window->windowName});
    }

    // The docked chain that holds the window, from its top: a fold or a drop moves the windows below, and
    // brings the chain to the front.
    static std::vector<std::string> ChainOf(Window& window) {
        std::vector<std::string> chain;
        for (const Window* link = &window.HighestDockedParent(); link; link = link->DockedChild())
            chain.push_back(link->windowName);
        return chain;
    }

    void Fold() {
        Window* window = Pick();
        if (!window || !window->minimizable || !window->minimizeButton || !CanTap(*window->minimizeButton))
            return;
        const Layout before = Now();
        const InSight inSight = WhatIsInSight();
        const Stand was = *before.Find(window->windowName);
        // One that the game folded as it opened takes its place at its first unfolding, where the headers
        // that the game folded make way for it.
        const bool placedAnew = foldedByTheGame.erase(window->windowName) > 0 && !window->DockedParent() &&
                                !window->DockedChild();
        std::vector<std::string> moved = ChainOf(*window);
        if (placedAnew)
            moved.insert(moved.end(), foldedByTheGame.begin(), foldedByTheGame.end());
        TraceTap(window->windowName + "'s fold button", *window->minimizeButton);
        Tap(*window->minimizeButton);
        WaitForWindowsAtRest();
        const Layout after = Now();
        // The view may go out as far as the window, at its least, then fits whole on the screen.
        ExpectUnmoved(before, after, moved, !placedAnew || after.zoom >= before.zoom);
        const Stand& is = *after.Find(window->windowName);
        // One that the game folded stays folded where unfolding it would hide another's title bar, and takes
        // a place anew at the next unfolding.
        const bool keptFolded = placedAnew && is.minimized;
        if (keptFolded)
            foldedByTheGame.insert(window->windowName);
        EXPECT_TRUE(is.minimized != was.minimized || keptFolded)
            << Where() << ": " << window->windowName << " stayed as it was.";
        const float tolerance = PIXELS * UnitsPerPixel();
        if (placedAnew) {
            ExpectKeptInSight(inSight, moved);
            ExpectPlacedClear(window->windowName, true);
            // Where it finds no place clear of the others' title bars it stays folded: an end of one is no
            // less covered than the whole.
            if (const std::vector<std::string> hidden =
                    TitleBarsHiddenWhole(window->GetRect().WorldRect(), *window, true);
                !is.minimized && !hidden.empty())
                ADD_FAILURE() << Where() << ": " << window->windowName << " unfolded at "
                              << Describe(window->GetRect().WorldRect()) << " over "
                              << fmt::format("{}", fmt::join(hidden, ", "));
            // Those that made way; the others stand where they stood, to a hair.
            for (const std::string& name : foldedByTheGame) {
                const Stand* stood = before.Find(name);
                const Stand* stands = after.Find(name);
                if (stood && stands &&
                    (glm::distance(stands->fromFarm.min, stood->fromFarm.min) > tolerance ||
                     glm::distance(stands->fromFarm.max, stood->fromFarm.max) > tolerance))
                    ExpectPlacedClear(name);
            }
            return;
        }
        EXPECT_LE(glm::distance(Vec2(is.fromFarm.min.x, is.fromFarm.max.y),
                                Vec2(was.fromFarm.min.x, was.fromFarm.max.y)),
                  tolerance)
            << Where() << ": " << window->windowName << " folded away from its corner.";
        if (auto unfolded = sizes.find(window->windowName); !is.minimized && unfolded != sizes.end())
            EXPECT_LE(glm::distance(is.fromFarm.Size(), unfolded->second), tolerance)
                << Where() << ": " << window->windowName << " unfolded to " << is.fromFarm.Size().x << " x "
                << is.fromFarm.Size().y << ", not " << unfolded->second.x << " x " << unfolded->second.y
                << ".";
        if (is.minimized)
            sizes[window->windowName] = was.fromFarm.Size();
    }

    void FullscreenAndBack() {
        Window* window = Pick();
        engine::Object* button = window ? window->Owner().FindDescendant("Fullscreen") : nullptr;
        if (!button || !CanTap(*button))
            return;
        const Layout before = Now();
        foldedByTheGame.erase(window->windowName);
        TraceTap(window->windowName + "'s fullscreen button", *button);
        Tap(*button);
        Wait(0.5f);
        if (window->IsFullscreen())
            Tap(*window->Owner().FindDescendant("Fullscreen"));
        WaitForWindowsAtRest();
        ExpectBackFromFullscreen(before, *window, true);
    }

    // A folded window opens for fullscreen and stays open after it, where it was, as the window frame has it;
    // the rest stand as before, and the view too unless a run moved it.
    void ExpectBackFromFullscreen(const Layout& before, Window& window, bool comparesTheView) {
        const Layout after = Now();
        const Stand was = *before.Find(window.windowName);
        if (!was.minimized)
            return ExpectUnmoved(before, after, {}, comparesTheView);
        ExpectUnmoved(before, after, ChainOf(window), comparesTheView);
        const Stand& is = *after.Find(window.windowName);
        EXPECT_FALSE(is.minimized) << Where() << ": " << window.windowName << " is folded again.";
        EXPECT_LE(glm::distance(Vec2(is.fromFarm.min.x, is.fromFarm.max.y),
                                Vec2(was.fromFarm.min.x, was.fromFarm.max.y)),
                  PIXELS * UnitsPerPixel())
            << Where() << ": " << window.windowName << " came back from fullscreen elsewhere.";
    }

    // The view may move to show the drone at work; the windows stay, and what could be reached still can.
    void RunFromFullscreen() {
        Window& main = *TheWorkspace().GetOpenWindow("main");
        engine::Object& button = *main.Owner().FindDescendant("Fullscreen");
        if (!CanTap(button))
            return;
        const Layout before = Now();
        // A folded main opens for fullscreen and stays open, so that what hangs below it hangs lower.
        std::vector<std::string> lowered;
        if (main.IsMinimized()) {
            for (const Window* link = main.DockedChild(); link; link = link->DockedChild())
                lowered.push_back(link->windowName);
        }
        std::vector<std::string> inReach;
        std::vector<std::string> whole;
        for (const Window* window : TheWorkspace().OpenWindows()) {
            if (std::ranges::find(lowered, window->windowName) != lowered.end())
                continue;
            if (CanGrab(*window))
                inReach.push_back(window->windowName);
            if (IsWhole(window->HeaderWorldRect()))
                whole.push_back(window->windowName);
        }
        foldedByTheGame.erase("main");
        Tap(button);
        Wait(0.5f);
        if (!main.IsFullscreen())
            return;
        Tap(main.Content<CodeWindow>()->controls.executeButton->Owner());
        Wait(1);
        // Where the run leaves the editor to show the farm, the running window's title bar comes back in
        // reach; where the player leaves it, the window stands as the player left it.
        if (main.IsFullscreen())
            Tap(*main.Owner().FindDescendant("Fullscreen"));
        else if (std::ranges::find(inReach, "main") == inReach.end())
            inReach.push_back("main");
        // The player watches the run to its end. The farm's thread may lag behind frames stepped faster than
        // a screen shows them, and the bar that mirrors a running program slides in over the windows whenever
        // its run still goes on, so the walk waits for the end and for the bar to leave: the next step starts
        // from the same farm and the same screen on every run.
        WaitUntil([&] {
            return !TheWorkspace().sim.IsExecuting() && TheWorkspace().hudCover.ExecutionBarShown() == 0;
        });
        WaitForWindowsAtRest();
        ExpectBackFromFullscreen(before, main, false);
        ExpectGrabbable(inReach);
        for (const std::string& name : whole) {
            const Window* window = TheWorkspace().GetOpenWindow(name);
            EXPECT_TRUE(window && IsWhole(window->HeaderWorldRect()))
                << Where() << ": " << name << "'s title bar, whole on the screen before, is cut"
                << (window ? " at " + Describe(window->HeaderWorldRect()) : std::string()) << ".";
        }
    }

    // On the screen from end to end, buttons and all.
    static bool IsWhole(const Rect& rect) {
        return ScreenSafeArea().Expanded(0.5f).Intersection(rect) == rect;
    }

    // A point of the farm's backdrop, where a finger pans the view.
    std::optional<Vec2> Backdrop() {
        constexpr float STRIDE = 24;
        const Rect safe = ScreenSafeArea().Expanded(-STRIDE);
        for (float y = safe.max.y; y >= safe.min.y; y -= STRIDE) {
            for (float x = safe.min.x; x <= safe.max.x; x += STRIDE) {
                const Vec2 point(x, y);
                const engine::Object* hit = engine::Raycast(point);
                if (hit && hit->GetInParents<PinchAwareScrollRect>() == &TheWorkspace().scrollRect &&
                    !TheWorkspace().GetOpenWindow(point))
                    return point;
            }
        }
        return std::nullopt;
    }

    // Turned, and turned back, every title bar can be grabbed, clear of the bars and of the windows drawn in
    // front of it, but one that the player left under such a window: also one that stood as the player left
    // it, where another comes into reach. The player may look around the farm before turning back: the view
    // then shows what was in the middle, and each window stands again where the player had it wherever that
    // is whole on the screen. One whose title bar the player's own pan or zoom had left out of reach comes
    // back moved as little as puts its title bar within reach: of a chain too tall for the screen to show all
    // its title bars, the top's.
    void TurnAndBack() {
        if (!CanTurn())
            return Restart();
        const Layout before = Now();
        std::vector<std::string> outOfReach;
        for (Window* window : TheWorkspace().OpenWindows()) {
            if (!CanGrab(*window))
                std::ranges::copy(ChainOf(*window), std::back_inserter(outOfReach));
        }
        const std::set<std::string> leftUnder = LeftUnder();
        const std::set<std::string> runCovered = RunButtonsCoveredNow();
        const Window* main = TheWorkspace().GetOpenWindow("main");
        const bool mainOpen = main && !main->IsMinimized();
        TraceOnTheScreen("before the turn");
        Rotate();
        WaitForWindowsAtRest();
        TraceOnTheScreen("turned");
        std::vector<std::string> open;
        for (const Window* window : TheWorkspace().OpenWindows())
            open.push_back(window->windowName);
        ExpectGrabbableAfterTurn(open, leftUnder, false);
        ExpectRunButtonsClearAfterTurn(runCovered, false);
        if (mainOpen)
            ExpectMainOpen(false);
        const std::optional<Vec2> backdrop = random() % 2 ? Backdrop() : std::nullopt;
        if (backdrop) {
            constexpr float PAN = 150;
            const Vec2 pan(Uniform(-PAN, PAN), Uniform(-PAN, PAN));
            TraceGesture("pans from " + DescribeMove(*backdrop, pan));
            Drag(*backdrop, pan, 20);
            WaitForWindowsAtRest();
            TraceOnTheScreen("panned");
        }
        // Drawn apart, so that the walks that play no restart here are the same ones.
        if (restartsWhileTurned && restartDraws() % 2)
            RestartHeldAsNow();
        Rotate();
        WaitForWindowsAtRest();
        TraceOnTheScreen("turned back");
        if (mainOpen)
            ExpectMainOpen(true);
        ExpectRunButtonsClearAfterTurn(runCovered, true);
        if (!backdrop) {
            ExpectUnmoved(before, Now(), outOfReach);
            ExpectGrabbableAfterTurn(ReachableOf(open), leftUnder, true);
            ForgetUnfoldedSizes(outOfReach);
            return ExpectLeastMoveIntoReach(before, outOfReach);
        }
        // Under a view that the player moved, what its edge cuts comes into it.
        std::vector<std::string> brought = outOfReach;
        std::ranges::copy(CutUnderTheView(before), std::back_inserter(brought));
        ExpectUnmoved(before, Now(), brought, false);
        ExpectGrabbableAfterTurn(ReachableOf(open), leftUnder, true);
        ForgetUnfoldedSizes(brought);
    }

    // "main", the window that the player types into, never folds for room: where the player left it open, a
    // turn and a turn back leave it open.
    void ExpectMainOpen(bool turnedBack) {
        const Window* main = TheWorkspace().GetOpenWindow("main");
        if (main && !main->IsMinimized())
            return;
        ADD_FAILURE() << Where() << ": " << (turnedBack ? "turned back" : "turned")
                      << ", main, left open, is " << (main ? "folded" : "gone") << ".";
        SaveScreenshot(
            fmt::format("wander_{}_{}_main_{}", GetParam().name, seed, turnedBack ? "back" : "turned"));
    }

    // A window that a turn moves into the screen may come back folded, or fitted to the turned screen, which
    // is the size that it unfolds to.
    void ForgetUnfoldedSizes(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            sizes.erase(name);
    }

    // Of these, the windows whose title bars come into reach: each link of its chain, or only the top where
    // the screen is too short to show all their title bars at once.
    std::vector<std::string> ReachableOf(const std::vector<std::string>& names) {
        const float height = ScreenSafeArea().Height();
        std::vector<std::string> reachable;
        for (const std::string& name : names) {
            Window* window = TheWorkspace().GetOpenWindow(name);
            if (!window)
                continue;
            const Window& top = window->HighestDockedParent();
            Rect titleBars = top.HeaderWorldRect();
            for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
                titleBars = titleBars.Union(link->HeaderWorldRect());
            if (window == &top || titleBars.Height() <= height)
                reachable.push_back(name);
        }
        return reachable;
    }

    // Each chain top among these moved no further from where it stood than brings the title bars of its
    // links whole onto the screen, with a grab's height and the margin that windows keep besides to come out
    // from under a bar; only its own where the screen is too short for them all.
    void ExpectLeastMoveIntoReach(const Layout& before, const std::vector<std::string>& brought) {
        const engine::RectTransform& farm = TheWorkspace().farmPosition;
        const auto onScreen = [&](Vec2 fromFarm) {
            return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0)));
        };
        const Rect safe = ScreenSafeArea();
        const Layout now = Now();
        for (const Stand& was : before.windows) {
            const Window* window = TheWorkspace().GetOpenWindow(was.name);
            const Stand* is = now.Find(was.name);
            if (!window || !is || window->DockedParent() || is->minimized != was.minimized ||
                std::ranges::find(brought, was.name) == brought.end())
                continue;
            const float header = window->HeaderWorldRect().Height();
            const auto titleBarOf = [&](const Stand& stood) {
                const Rect place{onScreen(stood.fromFarm.min), onScreen(stood.fromFarm.max)};
                return Rect{{place.min.x, place.max.y - header}, place.max};
            };
            Rect titleBar = titleBarOf(was);
            for (const Window* link = window->DockedChild(); link; link = link->DockedChild()) {
                if (const Stand* stood = before.Find(link->windowName))
                    titleBar = titleBar.Union(titleBarOf(*stood));
            }
            if (titleBar.Height() > ScreenSafeArea().Height())
                titleBar = titleBarOf(was);
            const Vec2 moved = (is->fromFarm.min - was.fromFarm.min) / UnitsPerPixel();
            const std::vector<Rect> bars = Bars();
            // How far the title bar lies past the screen's edge along an axis. One longer than the screen
            // there needs only a grab of it on the screen: it lies past as far as its nearer end does.
            const auto pastOn = [&](engine::Axis axis) {
                return titleBar.Size()[axis] > safe.Size()[axis]
                           ? std::max({0.0f, safe.min[axis] - titleBar.max[axis],
                                       titleBar.min[axis] - safe.max[axis]})
                           : std::max({0.0f, safe.min[axis] - titleBar.min[axis],
                                       titleBar.max[axis] - safe.max[axis]});
            };
            // Where it first comes onto the screen, it may come in under a bar, as where it stood.
            Rect cameIn = titleBar;
            for (const engine::Axis axis : engine::BOTH_AXES) {
                const float past = pastOn(axis);
                const float inward = titleBar.min[axis] < safe.min[axis] ? past : -past;
                cameIn.min[axis] += inward;
                cameIn.max[axis] += inward;
            }
            const bool least = std::ranges::all_of(engine::BOTH_AXES, [&](engine::Axis axis) {
                // A title bar under a bar comes out from under it first, on the nearer of its sides that
                // leaves it on the screen: past the far one for a bar along the edge where it came in.
                float under = 0;
                for (const Rect& bar : bars) {
                    if (!bar.Overlaps(cameIn))
                        continue;
                    const float past = bar.max[axis] - cameIn.min[axis];
                    const float before = cameIn.max[axis] - bar.min[axis];
                    const bool roomPast = cameIn.max[axis] + past <= safe.max[axis] + PIXELS;
                    const bool roomBefore = cameIn.min[axis] - before >= safe.min[axis] - PIXELS;
                    under = std::max(under, roomPast == roomBefore ? std::min(past, before)
                                            : roomPast             ? past
                                                                   : before);
                }
                return std::abs(moved[axis]) <= pastOn(axis) + under + 2 * header + PIXELS;
            });
            // Where so short a move would hide what must stay in sight, it goes as a new window does; main,
            // which never folds for room, stays open where it finds none.
            if (const std::optional<std::string> fault =
                    least ? std::nullopt : NeedlesslyHidden(*window, was.name == "main"))
                ADD_FAILURE() << Where() << ": " << was.name << " moved " << moved.x << ", " << moved.y
                              << " px from " << Describe(titleBar) << " to come into reach on "
                              << Describe(safe) << ", " << *fault << ".";
        }
    }

    // The windows whose chain the screen's edge would cut where they stood, or whose title bar would lie
    // under the bars or the counters, which move as a whole.
    std::vector<std::string> CutUnderTheView(const Layout& layout) {
        const engine::RectTransform& farm = TheWorkspace().farmPosition;
        const auto onScreen = [&](Vec2 fromFarm) {
            return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0)));
        };
        std::vector<Rect> bars = Bars();
        if (const std::optional<Rect> items = TheWorkspace().hudCover.ResourceItems())
            bars.push_back(*items);
        std::vector<std::string> cut;
        for (const Stand& was : layout.windows) {
            const Rect place{onScreen(was.fromFarm.min), onScreen(was.fromFarm.max)};
            Window* window = TheWorkspace().GetOpenWindow(was.name);
            if (!window)
                continue;
            const float header = window->HeaderWorldRect().Height();
            const Rect titleBar{{place.min.x, place.max.y - header}, place.max};
            if (place.Intersection(ScreenSafeArea()) != place ||
                std::ranges::any_of(bars, [&](const Rect& bar) { return bar.Overlaps(titleBar); }))
                std::ranges::copy(ChainOf(*window), std::back_inserter(cut));
        }
        return cut;
    }

    void SaveAndPlay() {
        const Layout before = Now();
        Tap("Menu");
        Wait(0.5f);
        if (FindReachable("Save"))
            Tap("Save");
        Wait(0.3f);
        Tap("Play");
        WaitForWindowsAtRest();
        ExpectUnmoved(before, Now());
    }

    // As after SIGTERM: the app makes its closing save and ends; the player starts it again on the same
    // screen.
    void Restart(const std::filesystem::path& keepIn = {}) {
        const Layout before = Now();
        Quit();
        if (!keepIn.empty())
            KeepDataFolder(keepIn);
        LaunchAndPlay();
        WaitForWindowsAtRest();
        ExpectUnmoved(before, Now());
        // What was bought stays bought.
        MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    }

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
    void TraceOnTheScreen(const char* after) {
        if (!std::getenv("QELD_WINDOW_TRACE"))
            return;
        std::cout << "  " << after << ", on the screen " << Describe(ScreenSafeArea()) << " at zoom "
                  << TheWorkspace().ZoomFactor() << ":\n";
        for (const Window* window : BackToFront())
            std::cout << "    " << window->windowName << " " << Describe(window->GetRect().WorldRect())
                      << (window->IsMinimized() ? " folded" : "") << (window->DockedParent() ? " docked" : "")
                      << "\n";
    }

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

    void Play(Action next) {
        action = next;
        played.push_back(ACTION_NAMES[static_cast<int>(next)]);
        if (std::getenv("QELD_WINDOW_TRACE")) {
            const Layout now = Now();
            std::cout << "  view at zoom " << now.zoom << ", farm offset (" << now.farmOffset.x << ", "
                      << now.farmOffset.y << ")\n";
            for (const Stand& stand : now.windows)
                std::cout << "  " << stand.name << " " << Describe(stand.fromFarm)
                          << (stand.minimized ? " folded" : "") << "\n";
            std::cout << "step " << step << ": " << played.back() << "\n";
        }
        switch (next) {
        case Action::OpenCode: return OpenCode();
        case Action::OpenHandbook: return OpenHandbook();
        case Action::BuyResearch: return BuyResearch();
        case Action::Drop: return Drop();
        case Action::Fold: return Fold();
        case Action::FullscreenAndBack: return FullscreenAndBack();
        case Action::RunFromFullscreen: return RunFromFullscreen();
        case Action::TurnAndBack: return TurnAndBack();
        case Action::SaveAndPlay: return SaveAndPlay();
        case Action::Restart: return Restart();
        case Action::ZoomAndPan: return ZoomAndPan();
        }
    }

    // A point of the farm or the ground around it that a finger or the mouse takes hold of: no window, bar or
    // button answers there.
    bool IsBare(Vec2 point) {
        const engine::Object* hit = engine::Raycast(point);
        return ScreenSafeArea().Contains(point) && !TheWorkspace().GetOpenWindow(point) && hit &&
               hit->GetInParents<Workspace>() && !hit->GetInParents<Window>() &&
               std::ranges::none_of(Bars(), [&](const Rect& bar) { return bar.Contains(point); });
    }

    std::optional<Vec2> BarePoint(float reach) {
        const Rect safe = ScreenSafeArea();
        for (int tries = 0; tries < 40; ++tries) {
            const Vec2 point(Uniform(safe.min.x + reach, safe.max.x - reach),
                             Uniform(safe.min.y, safe.max.y));
            if (IsBare(point) && IsBare(point - Vec2(reach, 0)) && IsBare(point + Vec2(reach, 0)))
                return point;
        }
        return std::nullopt;
    }

    // The player pinches or turns the wheel over the farm, then drags the ground aside: the windows go with
    // the farm, none moves on it, whatever comes to lie under the counters or past an edge.
    void ZoomAndPan() {
        const Layout before = Now();
        constexpr float FINGERS = 100;
        if (const std::optional<Vec2> at = BarePoint(FINGERS)) {
            if (GetParam().profile.hasMouse) {
                const float notches = Uniform(-3, 3);
                TraceGesture(
                    fmt::format("turns the wheel {:.2f} notches at ({:.1f}, {:.1f})", notches, at->x, at->y));
                Wheel(*at, notches);
            } else {
                const float ratio = Uniform(0.6f, 1.6f);
                TraceGesture(fmt::format("pinches at ({:.1f}, {:.1f}) from {:.0f} px apart to {:.1f}", at->x,
                                         at->y, 2 * FINGERS, 2 * FINGERS * ratio));
                Pinch(*at, 2 * FINGERS, 2 * FINGERS * ratio);
            }
            WaitForWindowsAtRest();
        }
        if (const std::optional<Vec2> grip = BarePoint(0)) {
            const Vec2 screen = ScreenSize();
            const Vec2 pan(Uniform(-0.3f, 0.3f) * screen.x, Uniform(-0.3f, 0.3f) * screen.y);
            TraceGesture("pans from " + DescribeMove(*grip, pan));
            Drag(*grip, pan, 20);
            WaitForWindowsAtRest();
        }
        ExpectUnmoved(before, Now(), {}, false);
    }

    // Drops and folds come most often, as they do in play.
    Action NextAction() {
        constexpr Action WEIGHTED[] = {Action::OpenCode,
                                       Action::OpenHandbook,
                                       Action::BuyResearch,
                                       Action::Drop,
                                       Action::Drop,
                                       Action::Drop,
                                       Action::Fold,
                                       Action::Fold,
                                       Action::FullscreenAndBack,
                                       Action::RunFromFullscreen,
                                       Action::TurnAndBack,
                                       Action::SaveAndPlay,
                                       Action::Restart,
                                       Action::ZoomAndPan,
                                       Action::ZoomAndPan};
        return WEIGHTED[random() % std::size(WEIGHTED)];
    }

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
    std::vector<std::string> played;
    engine::Vec2i farmSize{0};
};

int FailuresSoFar() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

TEST_P(WindowsWander, WindowsStayWhereThePlayerPutThem) {
    PlayTheWalks();
}

// The same walks, but that the app may end and start again while the screen stands turned: the turn back then
// gives what it gives without the restart.
TEST_P(WindowsWander, ARestartWhileTurnedChangesNoTurnBack) {
    if (!CanTurn())
        GTEST_SKIP() << "The desktop does not turn.";
    restartsWhileTurned = true;
    PlayTheWalks();
}

void WindowsWander::PlayTheWalks() {
    const std::optional<KeptFolder> keep = FolderToKeep();
    for (const unsigned next : SeedsToPlay()) {
        seed = next;
        if (runtime)
            Kill();
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            std::filesystem::remove_all(entry.path());
        random.seed(seed);
        restartDraws.seed(seed);
        sizes.clear();
        foldedByTheGame.clear();
        played.clear();
        const int failuresBefore = FailuresSoFar();
        Start();
        try {
            for (step = 0; step < STEPS && FailuresSoFar() == failuresBefore; ++step) {
                if (keep && step == keep->step)
                    Restart(keep->folder);
                Play(NextAction());
            }
        } catch (const std::exception& failure) {
            ADD_FAILURE() << Where() << ": " << failure.what();
        }
        if (FailuresSoFar() != failuresBefore) {
            std::cout << "The walk of seed " << seed << ": " << fmt::format("{}", fmt::join(played, ", "))
                      << "\n";
            SaveScreenshot(fmt::format("wander_{}_{}", GetParam().name, seed));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(On, WindowsWander, SixDevices(), DeviceName);

} // namespace
} // namespace qeld
