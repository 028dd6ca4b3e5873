// A seeded monkey on the phone's code keyboard: taps, holds, slides and two thumbs on the keys, selections
// and their handles, turns, stalls and pauses, the PC's keys, option changes, a key filter, and windows that
// close under a finger. QELD_MONKEY_FRAMES sets how long it plays, QELD_MONKEY_SEED what it does.

#include "core/options/option_holder.h"
#include "editor/selection/selection_handle.h"
#include "engine/base/math/random.h"
#include "keyboard_game.h"
#include "support/env_setting.h"
#include "support/weighted_choice.h"

#include <fmt/core.h>

#include <deque>

namespace qeld {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// Plays random sessions on the keyboard: a loop draws a habit by weight, writes its name to a
// short trail, runs it to its end, then checks the error log and that the keyboard holds nothing.
// One seeded generator per fixture makes every choice, so an added or reordered draw changes all
// that follows for the same seed. Habits share one contract: a finger they put down is lifted
// before they return, because the check after each habit relies on it. When a habit finds no key
// or window to work on, it gives up quietly or falls back to something simpler.
constexpr int SHORT_STRETCH = 1500;
// Counts lines, not habits: a key tap or an option change can add a second, indented line, so 24
// lines may cover as few as 12 habits.
constexpr std::size_t TRAIL_LENGTH = 24;

class KeyboardMonkey : public KeyboardGame {
protected:
    struct Habit {
        std::string_view name;
        int weight;
        void (KeyboardMonkey::*act)();
    };
    // Has no bound here because the table follows the class; code that needs its size, such as
    // Choose, must be defined after the table.
    static const Habit HABITS[];

    void Play() {
        // Counted from the frames already stepped, so the fixture's start-up and the loading of a
        // program don't shorten the run. A habit isn't cut off at the end, so the last one may
        // overshoot.
        const std::int64_t end = framesStepped + EnvSetting("QELD_MONKEY_FRAMES", SHORT_STRETCH);
        while (framesStepped < end) {
            const Habit& habit = Choose();
            // Noted before the habit runs, so the last entries of a failure's trail belong to the
            // habit that caused it.
            Note(std::string(habit.name));
            (this->*habit.act)();
            // A failed ASSERT returns from Play, so the run stops at the first habit that logs an
            // error.
            ASSERT_THAT(log.TakeErrors(), testing::IsEmpty()) << "In frame " << framesStepped << ", after:\n"
                                                              << Trail();
            // Every finger has lifted, so nothing may stay held.
            if (const Keyboard* keyboard = Shown()) {
                ASSERT_FALSE(keyboard->Held() || keyboard->Swiping() || keyboard->PopupOpen())
                    << "In frame " << framesStepped << ", after:\n"
                    << Trail();
            }
        }
    }

    const Habit& Choose();

    bool Chance(double probability) { return random.NextDouble() < probability; }
    void Note(std::string line) {
        trail.push_back(std::move(line));
        if (trail.size() > TRAIL_LENGTH)
            trail.pop_front();
    }
    std::string Trail() const {
        std::string text;
        for (const std::string& line : trail)
            text += line + "\n";
        return text;
    }

    // Filters before it draws, so each open code window is equally likely and other windows can't
    // be picked. With none open it returns null and draws nothing.
    Window* AnyCodeWindowFrame() {
        std::vector<Window*> windows = Windows().OpenWindows();
        std::erase_if(windows, [](const Window* window) { return !window->Content<CodeWindow>(); });
        return windows.empty() ? nullptr : windows[random.Next(static_cast<int>(windows.size()))];
    }
    CodeWindow* AnyCodeWindow() {
        Window* frame = AnyCodeWindowFrame();
        return frame ? frame->Content<CodeWindow>() : nullptr;
    }

    // The keyboard, brought up for some code window when it is down; none while the system's is chosen.
    Keyboard* Keys() {
        if (Shown())
            return Shown();
        // While the system's keyboard is chosen, the tap below may bring up nothing; an occasional
        // switch back keeps the run from staying there for long.
        if (OptionHolder::GetString("Keyboard type", "custom") == "system" && Chance(0.3))
            OptionHolder::SetOptionForTheRun("Keyboard type", std::string("custom"));
        CodeWindow* window = AnyCodeWindow();
        if (!window) {
            Windows().AddNewWindow();
            Step(2);
            window = AnyCodeWindow();
        }
        if (!window)
            return nullptr;
        Tap(PointOfCharacter(window->CodeInput(), 0));
        // Waits up to 30 frames but stops as soon as the keyboard shows; after that the caller
        // gets null and skips its gesture.
        for (int frame = 0; frame < 30 && !Shown(); ++frame)
            Step();
        return Shown();
    }

    KeyboardKey* AnyKey() {
        Keyboard* keyboard = Keys();
        if (!keyboard || keyboard->ActiveKeys().empty())
            return nullptr;
        const std::vector<KeyboardKey*>& keys = keyboard->ActiveKeys();
        return keys[random.Next(static_cast<int>(keys.size()))];
    }
    // Searches the active keys only, so null also means that the present layout doesn't offer the
    // key. HoldAKey then does nothing, SlideOnTheKeys goes on without Shift, and Stall stalls with
    // no finger down.
    KeyboardKey* KeyNamed(EKeyboardKey wanted) {
        if (!Keys())
            return nullptr;
        for (KeyboardKey* key : Shown()->ActiveKeys()) {
            if (key->Key() == wanted)
                return key;
        }
        return nullptr;
    }

    Vec2 AnyPoint() { return {random.Range(0, ScreenSize().x), random.Range(0, ScreenSize().y)}; }
    // The offset is drawn per axis, so the area is a square: a reach of 80 can land about 113 away
    // at a corner, and the result may lie off the screen.
    Vec2 Near(Vec2 point, float reach) {
        return point + Vec2(random.Range(-reach, reach), random.Range(-reach, reach));
    }

    // Finger 1 goes down at `start` and slides to `end` over `frames` frames, and stays down.
    void SlideFinger(Vec2 start, Vec2 end, int frames) {
        Finger(1, TouchPhase::Began, start);
        Step(1);
        for (int frame = 1; frame <= frames; ++frame) {
            // With 4 frames the finger stands at 1/4, 2/4, 3/4 and then exactly at `end`. Without
            // the cast the integer division would give 0 until the last frame. The caller still
            // has to send Ended.
            Finger(1, TouchPhase::Moved, start + (end - start) * (static_cast<float>(frame) / frames));
            Step(1);
        }
    }

    void TapAKey() {
        if (KeyboardKey* key = AnyKey()) {
            Note(fmt::format("    key {}", static_cast<int>(key->Key())));
            Tap(key->Background());
            Step(random.Next(0, 3));
        }
    }

    void HoldAKey() {
        // Delete and Parenthesis get 20% each and any active key the other 60%, so that these two
        // are held far more often than chance would have it.
        KeyboardKey* key =
            Chance(0.4) ? KeyNamed(Chance(0.5) ? EKeyboardKey::Delete : EKeyboardKey::Parenthesis) : AnyKey();
        if (!key)
            return;
        // The gesture goes on with this point alone and doesn't touch the key again, whatever the
        // hold does to the keys.
        const Vec2 point = PointOf(key->Background());
        Finger(1, TouchPhase::Began, point);
        Wait(random.Range(0.1f, 1.6f));
        const Vec2 end = Chance(0.5) ? Near(point, 80) : point;
        Finger(1, TouchPhase::Moved, end);
        Step(2);
        Finger(1, TouchPhase::Ended, end);
        Step(2);
    }

    // With Shift held by a second finger now and then, and resting at an edge of the screen.
    void SlideOnTheKeys() {
        KeyboardKey* key = AnyKey();
        KeyboardKey* shift = Chance(0.3) ? KeyNamed(EKeyboardKey::Shift) : nullptr;
        if (!key)
            return;
        // Goes down before finger 1 with no step between, so both touches begin ahead of the same
        // frame.
        if (shift)
            Finger(2, TouchPhase::Began, PointOf(shift->Background()));
        const Vec2 start = PointOf(key->Background());
        const Vec2 end =
            Chance(0.3) ? Vec2(Chance(0.5) ? 1 : ScreenSize().x - 1, random.Range(1, 200)) : Near(start, 250);
        const int frames = random.Next(1, 30);
        SlideFinger(start, end, frames);
        Wait(random.Range(0, 1.5f));
        Finger(1, TouchPhase::Ended, end);
        if (shift)
            Finger(2, TouchPhase::Ended, PointOf(shift->Background()));
        Step(2);
    }

    void TwoThumbs() {
        KeyboardKey* first = AnyKey();
        KeyboardKey* second = AnyKey();
        if (!first || !second)
            return;
        const Vec2 a = PointOf(first->Background());
        const Vec2 b = PointOf(second->Background());
        Finger(1, TouchPhase::Began, a);
        // May be zero frames, in which case both thumbs land together.
        Step(random.Next(0, 2));
        Finger(2, TouchPhase::Began, b);
        Step(1);
        // Lifts either thumb, perhaps at the other one's place. Both are then ended below, so one
        // finger gets a second Ended after it is already up.
        Finger(Chance(0.5) ? 1 : 2, TouchPhase::Ended, Chance(0.5) ? a : b);
        Step(1);
        Finger(1, TouchPhase::Ended, a);
        Finger(2, TouchPhase::Ended, b);
        Step(2);
    }

    void SelectByHolding() {
        CodeWindow* window = AnyCodeWindow();
        if (!window || window->CodeInput().Text().empty())
            return;
        const int length = static_cast<int>(window->CodeInput().Text().size());
        Hold(PointOfCharacter(window->CodeInput(), random.Next(0, length)), random.Range(0.2f, 1.2f));
        Step(3);
        if (Chance(0.4)) {
            const char* entries[] = {"Cut", "Copy", "Paste", "Search", "Select", "Select all", "Docs"};
            // The 7 must match the number of entries above, or a new one is never drawn. An entry
            // that can't be reached now is skipped.
            if (engine::Object* entry = FindReachable(entries[random.Next(7)]))
                Tap(*entry);
            Step(2);
        }
    }

    void DragAHandle() {
        const char* names[] = {"SelectionStartHandle", "SelectionEndHandle"};
        engine::Object* found = Scene().FindDescendant(names[random.Next(2)]);
        SelectionHandle* handle = found ? found->Get<SelectionHandle>() : nullptr;
        // With no handle in sight it makes a selection instead, which may give a later drag its
        // handles; the trail still says "drag a handle".
        if (!handle || !handle->IsShown())
            return SelectByHolding();
        const Vec2 start = handle->Bounds().Center();
        const Vec2 end = Chance(0.2) ? AnyPoint() : Near(start, 200);
        const int frames = random.Next(2, 20);
        SlideFinger(start, end, frames);
        Finger(1, TouchPhase::Ended, end);
        Step(3);
    }

    void TapAnywhere() {
        Tap(AnyPoint());
        Step(2);
    }

    void Turn() {
        Rotate();
        Step(random.Next(1, 10));
    }

    void PressAPcKey() {
        constexpr KeyCode keys[] = {KeyCode::A,      KeyCode::Z,         KeyCode::Space, KeyCode::Backspace,
                                    KeyCode::Return, KeyCode::LeftArrow, KeyCode::Tab};
        Press(keys[random.Next(static_cast<int>(std::size(keys)))], {.shift = Chance(0.2)});
        Step(2);
    }

    void ChangeAnOption() {
        const struct {
            const char* name;
            // "custom" is listed twice to be drawn two times in three, as most habits need the
            // game's own keyboard.
            std::vector<std::string> values;
        } options[] = {{"Keyboard type", {"custom", "custom", "system"}},
                       {"Keyboard layout", {"qwerty", "qwertz", "azerty"}},
                       {"Keyboard sound", {"silent", "system", "mechanical"}},
                       {"Keyboard vibration", {"enabled", "disabled"}},
                       {"Keyboard backlight", {"off", "white", "rgb"}},
                       {"Selection menu", {"off", "on", "automatic"}}};
        // Squish is a number and so can't sit in the table of strings; its change adds no second
        // line to the trail.
        if (Chance(0.15)) {
            OptionHolder::SetOptionForTheRun("Keyboard squish", random.Range(0, 100));
        } else {
            const auto& option = options[random.Next(static_cast<int>(std::size(options)))];
            const std::string& value = option.values[random.Next(static_cast<int>(option.values.size()))];
            Note(fmt::format("    {} = {}", option.name, value));
            OptionHolder::SetOptionForTheRun(option.name, value);
        }
        Step(random.Next(1, 4));
    }

    void FilterTheKeys() {
        if (State().Filter() || Chance(0.3)) {
            State().SetKeyFilter(nullptr);
        } else {
            const int salt = random.Next(1, 7);
            // With salt 3 the predicate is false for key values 0, 3 and 6; with salt 1 it is
            // false for every key. The salt is captured by value because the filter outlives this
            // call.
            State().SetKeyFilter([salt](EKeyboardKey key) { return static_cast<int>(key) % salt != 0; });
        }
        Step(1);
    }

    // Under a finger that holds or slides on a key, or right after a selection, the code window goes away.
    void CloseAWindowUnderAFinger() {
        KeyboardKey* key = Chance(0.5) ? AnyKey() : KeyNamed(EKeyboardKey::Delete);
        // Drawn after the key, because looking for a key may itself open the first code window. It
        // need not be the window that is being typed in.
        Window* frame = AnyCodeWindowFrame();
        if (!key || !frame)
            return;
        if (Chance(0.3))
            frame->Content<CodeWindow>()->CodeInput().SelectAllText();
        const Vec2 start = PointOf(key->Background());
        Finger(1, TouchPhase::Began, start);
        Wait(random.Range(0, 0.6f));
        Finger(1, TouchPhase::Moved, Near(start, 120));
        Step(1);
        if (Chance(0.8))
            frame->Close();
        else
            frame->ExitFullscreenReleasingFocus();
        Step(1);
        // The finger still moves and lifts after its window has gone. These touches use `start`,
        // not the key, which may have gone as well.
        Finger(1, TouchPhase::Moved, Near(start, 160));
        Step(2);
        Finger(1, TouchPhase::Ended, start);
        Step(2);
    }

    void Stall() {
        if (KeyboardKey* key = Chance(0.5) ? KeyNamed(EKeyboardKey::Delete) : nullptr) {
            Finger(1, TouchPhase::Began, PointOf(key->Background()));
            Step(1);
            // One runtime step that spans half a second to three seconds, taken while Delete is
            // down, so the whole gap falls inside the hold.
            runtime->Step(random.Range(0.5f, 3));
            Step(2);
            Finger(1, TouchPhase::Ended, PointOf(key->Background()));
        } else {
            runtime->Step(random.Range(0.5f, 3));
        }
        Step(2);
    }

    void Pause() {
        KeyboardKey* key = Chance(0.5) ? AnyKey() : nullptr;
        if (key)
            Finger(1, TouchPhase::Began, PointOf(key->Background()));
        // Lets the keyboard see the finger go down before the pause; its lift comes after the
        // return.
        Step(1);
        GoToBackground();
        ComeBack();
        if (key)
            Finger(1, TouchPhase::Ended, PointOf(key->Background()));
        Step(2);
    }

    // GoogleTest builds a new fixture for each test, so both tests start from the same seed.
    engine::Random random{EnvSetting("QELD_MONKEY_SEED", 1)};
    std::deque<std::string> trail;
};

// Weights are relative and add up to 107, so a key tap comes about 37% of the time; a new row
// lowers the share of all the others.
const KeyboardMonkey::Habit KeyboardMonkey::HABITS[] = {
    {"tap a key", 40, &KeyboardMonkey::TapAKey},
    {"hold a key", 10, &KeyboardMonkey::HoldAKey},
    {"slide on the keys", 12, &KeyboardMonkey::SlideOnTheKeys},
    {"two thumbs", 8, &KeyboardMonkey::TwoThumbs},
    {"select by holding", 6, &KeyboardMonkey::SelectByHolding},
    {"drag a handle", 6, &KeyboardMonkey::DragAHandle},
    {"tap anywhere", 4, &KeyboardMonkey::TapAnywhere},
    {"turn", 3, &KeyboardMonkey::Turn},
    {"press a key of the PC", 4, &KeyboardMonkey::PressAPcKey},
    {"change an option", 5, &KeyboardMonkey::ChangeAnOption},
    {"filter the keys", 2, &KeyboardMonkey::FilterTheKeys},
    {"close a window under a finger", 3, &KeyboardMonkey::CloseAWindowUnderAFinger},
    {"stall", 2, &KeyboardMonkey::Stall},
    {"pause", 2, &KeyboardMonkey::Pause}};

const KeyboardMonkey::Habit& KeyboardMonkey::Choose() {
    return ChooseByWeight(random, std::span<const Habit>(HABITS));
}

TEST_F(KeyboardMonkey, ThePhonesKeyboardSurvivesAnyTouch) {
    Play();
}

// ThreadSanitizer watches the keys' frames beside a farm whose program runs on its own thread.
TEST_F(KeyboardMonkey, ThreadsOfARunningFarmDoNotRaceWithTheKeys) {
    // The program loops without an exit, so it keeps running while the monkey plays.
    Main().Load(u"while True:\n    harvest()\n    move(North)\n", false);
    Step(2);
    ASSERT_TRUE(Main().StartExecution(false));
    Play();
}

} // namespace
} // namespace qeld
