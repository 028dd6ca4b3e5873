#include "driver/screen_driver.h"
#include "engine/host/event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qeld::engine {
namespace {

// The mouse plays a finger; with Ctrl held as the button goes down, a second finger mirrors it.
class MouseAsFinger : public ScreenDriver, public testing::Test {
public:
    MouseAsFinger() : ScreenDriver(DeviceProfile::Phone()) { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~MouseAsFinger() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void PushControl(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym = {SDL_SCANCODE_LCTRL, SDLK_LCTRL, static_cast<Uint16>(down ? KMOD_LCTRL : 0), 0};
        Push(event);
    }

    static void PushButton(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button = {.type = event.type, .button = SDL_BUTTON_LEFT, .x = 100, .y = 200};
        Push(event);
    }

    // The input lets a key's release wait a frame behind its press, and the finger waits behind both.
    size_t MostFingersAfterPumping() {
        EventPump(*runtime).Pump();
        size_t most = 0;
        for (int frame = 0; frame < 3; ++frame) {
            runtime->input.BeginFrame(frame);
            most = std::max(most, runtime->input.Touches().size());
        }
        return most;
    }
};

// A frame can take long enough for the whole gesture to arrive at once, with Ctrl already released.
TEST_F(MouseAsFinger, CtrlHeldAsTheButtonWentDownPinchesEvenIfReleasedInTheSameFrame) {
    PushControl(true);
    PushButton(true);
    PushControl(false);
    EXPECT_EQ(MostFingersAfterPumping(), 2u);
}

TEST_F(MouseAsFinger, CtrlReleasedBeforeThePressLeavesOneFinger) {
    PushControl(true);
    PushControl(false);
    PushButton(true);
    EXPECT_EQ(MostFingersAfterPumping(), 1u);
}

// A drag that leaves the window where the system keeps no capture of the mouse: the pump follows the mouse
// outside and lets the button go where it came up, so the game sees a drop past its edge, not a button held
// until the next click.
class MouseOutsideTheWindow : public ScreenDriver, public testing::TestWithParam<bool> {
public:
    MouseOutsideTheWindow()
        : ScreenDriver(GetParam() ? DeviceProfile::Tablet() : DeviceProfile::Phone()), pump(*runtime) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    ~MouseOutsideTheWindow() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushButton(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y};
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Where the game's pointer stands after a few frames, and whether it is held; the input lets a
    // release wait a frame behind a press.
    struct Pointer {
        Vec2 at{0};
        bool held = false;
        int releases = 0;
    };
    Pointer Settle() {
        Pointer pointer;
        Input& input = runtime->input;
        for (int i = 0; i < 3; ++i) {
            input.BeginFrame(frame++);
            if (GetParam()) {
                pointer = {input.MousePosition(), input.IsHeld(KeyCode::Mouse0),
                           pointer.releases + input.WentUp(KeyCode::Mouse0)};
            } else if (!input.Touches().empty()) {
                const Touch& touch = input.Touches().front();
                pointer = {touch.position, touch.IsDown(), pointer.releases + !touch.IsDown()};
            }
        }
        return pointer;
    }

    // The screen's y grows upwards from its bottom row, the window's downwards from its top.
    Vec2 OnTheScreen(int x, int y) const { return Vec2(x, ScreenSize().y - 1 - y) + 0.5f; }

    EventPump pump;
    int frame = 0;
};

TEST_P(MouseOutsideTheWindow, ADragPastTheEdgeEndsWhereTheButtonCameUp) {
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    pump.Pump();
    ASSERT_TRUE(Settle().held);

    const int below = static_cast<int>(ScreenSize().y) + 400;
    pump.FollowMouseOutside({.buttons = SDL_BUTTON(SDL_BUTTON_LEFT), .position = {100, below}});
    Pointer pointer = Settle();
    EXPECT_TRUE(pointer.held);
    EXPECT_EQ(pointer.at, OnTheScreen(100, below));

    pump.FollowMouseOutside({.buttons = 0, .position = {120, below + 10}});
    pointer = Settle();
    EXPECT_FALSE(pointer.held);
    EXPECT_EQ(pointer.releases, 1);
    if (!GetParam())
        return;
    EXPECT_EQ(pointer.at, Vec2(-1)) << "The mouse let go outside is no longer over the window.";

    // The system may still send its own release, which the game has had; a new press is the game's again.
    PushButton(SDL_MOUSEBUTTONUP, 120, below + 10);
    pump.Pump();
    EXPECT_EQ(Settle().releases, 0);
    PushButton(SDL_MOUSEBUTTONDOWN, 300, 300);
    pump.Pump();
    pointer = Settle();
    EXPECT_TRUE(pointer.held);
    EXPECT_EQ(pointer.at, OnTheScreen(300, 300));
}

INSTANTIATE_TEST_SUITE_P(MouseOrFinger, MouseOutsideTheWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mouse" : "MouseAsFinger";
                         });

} // namespace
} // namespace qeld::engine
