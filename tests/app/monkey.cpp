/*
 * Plays the game at random: each Act picks a habit by weight, and the habit works the pointer, the
 * keys, the device or the farm through the game driver. Habits that want a certain kind of widget
 * ask PointOnA for a spot where it would really be hit. Those that find the workspace missing hand
 * over to FindTheWayBack. What happens is noted in a bounded trail, which Trail gives back as
 * text, and a quit the game asks for is answered with a restart.
 */
#include "app/monkey.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/rect_transform.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "sim/runners/main_sim.h"
#include "support/weighted_choice.h"
#include "tutorial/tutorial.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;
using enum KeyCode;

namespace {

// Counts lines, not habits: a tap on a widget notes the habit and the widget, so 30 lines may
// cover only 15 acts.
constexpr size_t TRAIL_LENGTH = 30;
// The beginning, the move and the end of the stray touch must carry the same id to count as one
// finger.
constexpr int STRAY_FINGER = 2;
// Width and height are drawn separately between these limits, so very long, narrow screens occur
// too.
constexpr int SMALLEST_SIDE = 200;
constexpr int LARGEST_SIDE = 1600;

// clang-format off
constexpr KeyCode KEYS[] = {
    Backspace, Backspace, Delete, Tab, Return, Return, Escape, Escape, Space, Slash, Minus, Equals,
    UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, PageUp, PageDown, Insert,
    A, C, D, F, N, S, T, V, W, KeyCode::X, KeyCode::Y, Z, Z,
    F1, F2, F3, F4, F5, F5, F6, F7, F8, F9, F10, F11};

// Many break off in the middle of an expression or a string, and some hold markup, braces or an
// emoji of two UTF-16 units. The editor has to cope with each of them at any place in the code.
constexpr std::string_view FRAGMENTS[] = {
    "harvest()\n", "move(North)\n", "while True:\n", "if ", "def f(a):\n", "for i in range(3):\n", "Entities.",
    "Items.", "import main\n", "print(\"", "(", ")", "[", "]", "\t", "\n", "# <b>note</b>", "é😀字", "x = ", "get_",
    "1/0", "\\", "`", "{0}"};

// Besides programs that end there are endless loops, an unclosed call and runtime errors. In the
// one with [1][n], f(0) reads the list's only element, and f(1) reads past its end.
constexpr std::u16string_view PROGRAMS[] = {
    u"harvest()\ndo_a_flip()\nharvest()",
    u"harvest(",
    u"while True:\n\tharvest()\n\tplant(Entities.Tree)\n\tmove(East)",
    u"while True:\n\tprint(get_pos_x(), '<b>`{0}')\n\tquick_print([get_time()])\n\tmove(North)",
    u"while True:\n\tdig()\n\tif random() < 0.1:\n\t\tuse_item(Items.Dynamite)\n\t\tmove(East)",
    u"def f(n):\n\tmove(West)\n\treturn [1][n] + f(n + 1)\nspawn_drone(f, 0)\nf(0)",
    u"def f():\n\twhile True:\n\t\tspawn_drone(f)\n\t\ttill()\n\t\tplant(Entities.Pumpkin)\n\t\tmove(North)\nf()",
    u"set_world_size(3 + random() * 9 // 1)\nimport cheat_maze\ncheat_maze.run()",
    u"import cheat_dino\ncheat_dino.run()",
    u"import cheat_stress_farming\ncheat_stress_farming.run()",
    u"import cheat_stress_mining\ncheat_stress_mining.run()",
    u"import cheat_bamboo\ncheat_bamboo.run()\nclear()",
    u"for hat in Hats:\n\tchange_hat(hat)\n\tpet_the_piggy()",
    u"simulate('cheat_dino', Unlocks, {}, {}, 1, 10)\nsimulate('main', Unlocks, {}, {}, 1, 10)",
    u"for board in Leaderboards:\n\tleaderboard_run(board, 'cheat_maze', 100)",
    u"for research in Unlocks:\n\tunlock(research)"};
// clang-format on

} // namespace

// clang-format off
const Monkey::Habit Monkey::HABITS[] = {
    {"tap a widget", 200, &Monkey::TapWidget},
    {"tap", 60, &Monkey::TapAnywhere},
    {"double tap", 25, &Monkey::DoubleTap},
    {"hold", 10, &Monkey::Hold},
    {"drag a widget", 50, &Monkey::DragWidget},
    {"drag", 25, &Monkey::DragAnywhere},
    {"pinch", 15, &Monkey::Pinch},
    {"use the mouse", 25, &Monkey::UseMouse},
    {"leave a finger down", 10, &Monkey::LeaveFingerDown},
    {"press a key", 150, &Monkey::PressKey},
    {"type", 35, &Monkey::TypeCode},
    {"paste a program", 10, &Monkey::PasteProgram},
    {"run a program", 15, &Monkey::RunProgram},
    {"open a page", 10, &Monkey::OpenPage},
    {"idle", 15, &Monkey::Idle},
    {"rotate", 15, &Monkey::Rotate},
    {"resize", 4, &Monkey::Resize},
    {"visit the background", 8, &Monkey::VisitBackground},
    {"visit the menu", 8, &Monkey::VisitMenu},
    {"open the settings", 6, &Monkey::OpenSettings},
    {"plug in a keyboard or mouse", 3, &Monkey::PlugInDevices},
    {"visit the slots", 6, &Monkey::VisitTheSlots},
    {"find the way back", 25, &Monkey::FindTheWayBack},
    {"look", 3, &Monkey::Look},
    {"restart", 1, &Monkey::Restart},
    {"follow the tutorial", 40, &Monkey::FollowTheTutorial}};
// clang-format on

int Monkey::Act() {
    // The count covers all frames until the habit returns, including those of an Act nested in
    // LeaveFingerDown. A restart at frame 5000 that ends at frame 40 would give -4960, which is
    // returned as 0.
    const auto firstFrame = Time::FrameCount();
    const Habit& habit = ChooseHabit();
    // Noted before the habit runs, so that the trail already names it if the game fails in the
    // middle.
    Note(std::string(habit.name));
    (this->*habit.act)();
    // A tap or a key can make the game ask to quit. The monkey then starts it again, so the next
    // habit has a game to play.
    if (game.runtime->device.IsQuitRequested())
        Restart();
    // A restart sets the count back.
    return std::max(static_cast<int>(Time::FrameCount() - firstFrame), 0);
}

std::string Monkey::Trail() const {
    std::string lines;
    for (const std::string& line : trail)
        lines += line + '\n';
    return lines;
}

const Monkey::Habit& Monkey::ChooseHabit() {
    // The weights add up to 774, so a widget is tapped about once in four turns and the restart
    // habit comes about once in 774.
    return ChooseByWeight(random, std::span<const Habit>(HABITS));
}

Vec2 Monkey::AnyPoint() {
    // Inside braces the two numbers are drawn from left to right, so the same random sequence
    // gives the same point everywhere.
    return game.ScreenSize() * Vec2{random.NextFloat(), random.NextFloat()};
}

Vec2 Monkey::AnyOffset() {
    // At most half the screen each way, then shortened at random. On a screen of 1000 by 600 the
    // point (900, 300) gives (400, 0), and a factor of 0.25 makes it (100, 0).
    const Vec2 far = AnyPoint() - game.ScreenSize() / 2.0f;
    return far * random.NextFloat();
}

template <class Handler>
Vec2 Monkey::PointOnA() {
    const Rect screen{Vec2(0), game.ScreenSize()};
    std::vector<const Object*> candidates;
    // Searches from the root of the world, so popups and menus count as well as the workspace. A
    // candidate must be active, have an enabled handler and touch the screen.
    for (const RectTransform* rect : game.runtime->world.Root().GetAllInChildren<RectTransform>()) {
        Object& object = rect->Owner();
        if (object.IsActiveInHierarchy() && FindEnabled<Handler>(object) &&
            rect->WorldRect().Overlaps(screen))
            candidates.push_back(&object);
    }
    // As many tries as there are candidates, though one may be picked twice and another not at
    // all. Without candidates the loop is skipped and any point will do.
    for (size_t tries = 0; tries < candidates.size(); ++tries) {
        const Object& object = *Pick(candidates);
        const Rect area = RectOf(object)->WorldRect();
        const Vec2 point = area.min + area.Size() * Vec2{random.NextFloat(), random.NextFloat()};
        // The raycast must land on the object or on something inside it, such as a button's label.
        // This rules out widgets that lie under others, and points where the widget hangs off the
        // screen.
        if (const Object* hit = screen.Contains(point) ? Raycast(point) : nullptr;
            hit && hit->IsInside(object)) {
            Note("    on " + object.name);
            return point;
        }
    }
    return AnyPoint();
}

void Monkey::Note(std::string line) {
    trail.push_back(std::move(line));
    // One line is added at a time, so dropping one is enough to keep the limit.
    if (trail.size() > TRAIL_LENGTH)
        trail.pop_front();
}

void Monkey::TapWidget() {
    game.Tap(PointOnA<IClickHandler>());
}

// Taps the bubble, its skip label or one of its choices, or what the step frames.
void Monkey::FollowTheTutorial() {
    Tutorial* tutorial = game.Scene().GetInChildren<Tutorial>();
    if (!tutorial || !tutorial->Step().BubbleVisible)
        return TapWidget();
    // Raw pointers are enough here, as nothing is stepped between collecting the targets and the
    // tap.
    std::vector<const Object*> targets;
    for (const UiRef& framed : tutorial->Step().Framed()) {
        if (framed)
            targets.push_back(&framed->Owner());
    }
    const auto reachable = [&](std::string_view name) -> const Object* { return game.FindReachable(name); };
    const Object* bubble = reachable(TutorialOverlayTree::BUBBLE);
    const Object* skip = reachable(TutorialOverlayTree::SKIP);
    const Object* choice = tutorial->Step().Choices.empty() ? nullptr : reachable("Choice");
    // The bubble stands twice, so it is tapped twice as often as the skip label. With bubble, skip
    // and a choice in reach and nothing framed, it gets two of four chances.
    for (const Object* found : {bubble, bubble, skip, choice}) {
        if (found)
            targets.push_back(found);
    }
    if (targets.empty())
        return TapWidget();
    game.Tap(*Pick(targets));
}

void Monkey::TapAnywhere() {
    game.Tap(AnyPoint());
}

void Monkey::DoubleTap() {
    // Found once and used for both taps, even if the first one changes what lies there.
    const Vec2 point = PointOnA<IPressHandler>();
    game.Tap(point);
    game.Tap(point);
}

void Monkey::Hold() {
    const Vec2 point = Chance(0.5) ? PointOnA<IHoverHandler>() : AnyPoint();
    game.Hold(point, random.NextFloat());
}

void Monkey::DragWidget() {
    // Drawn into variables one after the other. As arguments of one call they could be drawn in
    // either order, and the same random sequence could lead to different drags.
    const Vec2 from = PointOnA<IDragHandler>();
    const Vec2 offset = AnyOffset();
    game.Drag(from, offset, random.Next(1, 8));
}

void Monkey::DragAnywhere() {
    const Vec2 from = AnyPoint();
    game.Drag(from, AnyOffset(), 4);
}

void Monkey::Pinch() {
    const Vec2 center = AnyPoint();
    // Not a place but two random lengths: the gap between the fingers goes from one up to the
    // screen's width to one up to its height.
    const Vec2 gaps = AnyPoint();
    game.Pinch(center, gaps.x, gaps.y, 5);
}

void Monkey::UseMouse() {
    if (!game.profile.hasMouse)
        return Hold();
    const Vec2 point = Chance(0.5) ? PointOnA<IHoverHandler>() : AnyPoint();
    game.Hover(point);
    if (Chance(0.3))
        game.Wait(random.NextFloat());
    Chance(0.3) ? game.RightClick(point) : game.Wheel(point, random.Range(-5, 5));
}

// Whatever comes next happens in the middle of a drag.
void Monkey::LeaveFingerDown() {
    // One finger at a time. This also ends the nesting, since the Act below may choose this habit
    // again while the finger is down.
    if (std::ranges::any_of(game.runtime->input.Touches(), &Touch::IsDown))
        return;
    const Vec2 from = PointOnA<IDragHandler>();
    const Vec2 to = from + AnyOffset();
    game.Finger(STRAY_FINGER, TouchPhase::Began, from);
    game.Finger(STRAY_FINGER, TouchPhase::Moved, to);
    // If this act restarts the game, the end of the touch reaches a game that never saw it begin.
    Act();
    game.Finger(STRAY_FINGER, Chance(0.5) ? TouchPhase::Ended : TouchPhase::Canceled, to);
}

void Monkey::PressKey() {
    // Each modifier is drawn by itself, so they can come together; about one key in fourteen has
    // both Shift and Ctrl.
    const KeyModifiers modifiers{.shift = Chance(0.2), .control = Chance(0.35), .alt = Chance(0.05)};
    const KeyCode key = Pick(KEYS);
    Note(fmt::format("    {}{}{}{}", modifiers.control ? "Ctrl+" : "", modifiers.alt ? "Alt+" : "",
                     modifiers.shift ? "Shift+" : "", KeyName(key)));
    game.Press(key, modifiers);
}

void Monkey::TypeCode() {
    // Taps a code field only when nothing takes text yet, so the fragment may also go into another
    // field that has the focus.
    if (!game.runtime->input.IsTextInputActive())
        game.Tap(PointOnA<CodeInputField>());
    game.Type(Pick(FRAGMENTS));
}

void Monkey::PasteProgram() {
    game.Tap(PointOnA<CodeInputField>());
    // The clipboard has to be filled before the paste. Selecting everything first makes the
    // program replace the old code instead of landing in the middle of it.
    game.services.clipboard = Pick(PROGRAMS);
    game.Press(A, {.control = true});
    game.Press(V, {.control = true});
}

// Random edits seldom leave a program that runs, and a run button is seldom in reach, so here it cheats.
void Monkey::RunProgram() {
    const auto* workspace = game.Scene().GetInChildren<Workspace>();
    if (!workspace || !workspace->IsActiveAndEnabled() || workspace->ContentsOf<CodeWindow>().empty())
        return FindTheWayBack();
    const auto windows = workspace->ContentsOf<CodeWindow>();
    const auto main = std::ranges::find(windows, "main", &CodeWindow::FileName);
    // The window of main is preferred, and any other serves when it is closed. The check above
    // guarantees that there is at least one to pick.
    CodeWindow& window = main == windows.end() ? *Pick(windows) : **main;
    const std::u16string_view code = Pick(PROGRAMS);
    Note(ToUtf8(code));
    // Whatever still runs is stopped before the code under it is replaced.
    MainSim::Inst()->StopMainExecution();
    window.ApplyExternalCode(code);
    window.StartExecution(Chance(0.15));
    game.Step();
}

// As a link in a tooltip does. Taps alone would hardly ever hit one.
void Monkey::OpenPage() {
    auto* workspace = game.Scene().GetInChildren<Workspace>();
    if (!workspace || !workspace->IsActiveAndEnabled())
        return FindTheWayBack();
    const UnlockSO& research = *Pick(ResourceManager::GetAllUnlocks());
    Note("    " + research.docs);
    // A research without a page opens nothing and only lets a frame pass.
    if (!research.docs.empty())
        workspace->OpenAndGoTo(research.docs);
    game.Step();
}

void Monkey::Idle() {
    game.Wait(random.NextFloat());
}

void Monkey::Rotate() {
    game.Rotate();
}

void Monkey::Resize() {
    const Vec2i odd{random.Next(SMALLEST_SIDE, LARGEST_SIDE), random.Next(SMALLEST_SIDE, LARGEST_SIDE)};
    // In seven of ten cases the profile's own size comes back, so an odd size seldom lasts long.
    game.runtime->device.SetScreenSize(Chance(0.3) ? odd : game.profile.screenSize);
    game.Step();
}

void Monkey::VisitBackground() {
    // Always both, so the next habit finds the game in the foreground.
    game.GoToBackground();
    game.ComeBack();
}

void Monkey::VisitMenu() {
    if (game.FindReachable("Menu"))
        game.Tap("Menu");
}

void Monkey::OpenSettings() {
    if (game.FindReachable("Menu"))
        game.Tap("Menu");
    // Only the first name in reach is tapped. If neither is, the habit ends with the menu at most.
    for (const char* page : {"Settings", "Options"}) {
        if (game.FindReachable(page))
            return game.Tap(page);
    }
}

void Monkey::PlugInDevices() {
    engine::Device& device = game.runtime->device;
    // Half the time the state flips, otherwise it returns to the profile's. In the long run it
    // therefore differs from the profile about a third of the time.
    device.hardwareKeyboardConnected =
        Chance(0.5) ? !device.hardwareKeyboardConnected : game.profile.hasHardwareKeyboard;
    device.mouseConnected = Chance(0.5) ? !device.mouseConnected : game.profile.hasMouse;
}

// On a phone or a tablet the title leads to the save slots, and they to the document picker: the name popup's
// import picks a save, a card's export saves one. On a PC the title leads to the save chooser.
void Monkey::VisitTheSlots() {
    if (!game.FindReachable("New farm")) {
        if (!game.FindReachable("Load") && game.FindReachable("Menu"))
            game.Tap("Menu");
        if (!game.FindReachable("Load"))
            return;
        game.Tap("Load");
        // Or the monkey would leave the slots on its next habit, as a rule, and seldom reach the picker.
        if (Chance(0.5))
            return;
    }
    const bool imports = Chance(0.5);
    for (const char* button : imports ? std::initializer_list<const char*>{"New farm", "Import a farm"}
                                      : std::initializer_list<const char*>{"Dots", "Export"}) {
        // Twenty frames give the screen opened by the last tap time to appear before its button is
        // looked for. The chain breaks off at the first button out of reach.
        game.Step(20);
        if (!game.FindReachable(button))
            return;
        game.Tap(button);
    }
}

// Or the monkey would spend its life on the title, or in an empty corner of the sky.
void Monkey::FindTheWayBack() {
    if (auto* workspace = game.Scene().GetInChildren<Workspace>(); workspace && Chance(0.3))
        workspace->view.SetZoom(1);
    // In this order: Play leads from the title into the game, Recenter brings back a lost farm,
    // and Plus is for when neither is there. If something covers all three, Escape may close it.
    for (const char* button : {"Play", "Recenter", "Plus"}) {
        if (game.FindReachable(button))
            return game.Tap(button);
    }
    game.Press(Escape);
}

void Monkey::Look() {
    // Without drawing there is no picture to take, and the habit does nothing.
    if (draws)
        game.Screenshot();
}

void Monkey::Restart() {
    // Either way of ending is followed by a launch, so the game must come up again from whatever
    // was stored at that moment.
    Chance(0.5) ? game.Quit() : game.Kill();
    game.Launch();
}

} // namespace qeld
