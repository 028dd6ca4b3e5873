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

} // namespace
} // namespace qeld::engine
