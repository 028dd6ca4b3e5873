// The game on a phone with the code of "main" being edited on the game's own keyboard.
#pragma once

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "sim/runners/main_sim.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <stdexcept>
#include <utility>

namespace qeld {

class KeyboardGame : public GameTest {
protected:
    explicit KeyboardGame(engine::DeviceProfile profile = engine::DeviceProfile::Phone())
        : GameTest(std::move(profile)) {}
    void SetUp() override { LaunchAndPlay(); }

    // The phone upright (0) or sideways (1).
    static engine::DeviceProfile PhoneHeld(int way) {
        engine::DeviceProfile profile = engine::DeviceProfile::Phone();
        if (way == 1)
            std::swap(profile.screenSize.x, profile.screenSize.y);
        return profile;
    }

    // Every word of the language and the farm is offered by the word list.
    void ResearchEverything() {
        std::vector<std::string> research;
        for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks())
            research.push_back(unlock->unlockName);
        Windows().sim.SetupSim(research, {}, false);
    }

    Workspace& Windows() { return *Scene().GetInChildren<Workspace>(); }
    CodeWindow& Main() { return *Windows().GetOpenWindow("main")->Content<CodeWindow>(); }
    static Keyboard* Shown() { return CodeKeyboardHost::VisibleKeyboard(); }
    // What the run tells the game keyboard: the key filter that tutorials set.
    KeyboardState& State() { return Scene().GetInChildren<CodeKeyboardHost>()->State(); }

    void EditMain() {
        Wait(1);
        Tap(PointOfCharacter(Main().CodeInput(), 0));
        WaitUntil([] { return Shown() != nullptr; }, 5);
        Wait(0.3f);
    }

    KeyboardKey& KeyOf(EKeyboardKey wanted) {
        for (KeyboardKey* key : Shown()->ActiveKeys()) {
            if (key->Key() == wanted)
                return *key;
        }
        throw std::runtime_error("The keyboard has no such key.");
    }
    engine::Vec2 PointOfKey(EKeyboardKey key) { return PointOf(KeyOf(key).Background()); }

    void TapKey(EKeyboardKey key) {
        Tap(KeyOf(key).Background());
        Step(2);
    }

    // One finger from key D to the right over four frames.
    void SlideRight(float millimetres) {
        const engine::Vec2 start = PointOfKey(EKeyboardKey::D);
        const float length = millimetres * runtime->device.Dpi() / 25.4f;
        Finger(1, engine::TouchPhase::Began, start);
        Step(1);
        for (int frame = 1; frame <= 4; ++frame) {
            Finger(1, engine::TouchPhase::Moved, start + engine::Vec2(length * frame / 4, 0));
            Step(1);
        }
        Finger(1, engine::TouchPhase::Ended, start + engine::Vec2(length, 0));
        Step(3);
    }

    void TapKeys(std::string_view letters) {
        for (const char c : letters)
            TapKey(*KeyboardKeyUtil::TryParseToken(std::string_view(&c, 1)));
    }

    std::u16string Code() { return Main().CodeInput().Text(); }
};

} // namespace qeld
