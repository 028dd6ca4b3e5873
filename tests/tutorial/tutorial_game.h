// A new phone game that starts the tutorial, played by touch through the shared driver.
#pragma once

#include "driver/game_test.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "saves/tutorial_progress.h"
#include "tutorial/targets/targets.h"
#include "tutorial/tutorial.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <stdexcept>

namespace qeld {

// Launches a game with the tutorial switched on before each test and gives the derived tests short
// steps to play it. Tests wait for a step by its message key, then tap the bubble, a choice, the
// code or a key, and each tap steps two frames so that the game can react before the next check.
// Nothing found in the scene is kept between calls, so the helpers still work after a test kills
// the game and launches it again.
class TutorialGame : public GameTest {
protected:
    explicit TutorialGame(engine::DeviceProfile profile = engine::DeviceProfile::Phone())
        : GameTest(std::move(profile)) {
        // Must be set by the constructor, since SetUp already launches the game.
        playsTutorial = true;
    }
    void SetUp() override { LaunchAndPlay(); }

    Tutorial& Guide() { return *Scene().GetInChildren<Tutorial>(); }
    Workspace& Windows() { return *Scene().GetInChildren<Workspace>(); }
    CodeWindow& Main() { return *Guide().Find().MainWindow(); }
    const std::string& Key() { return Guide().Step().Key; }
    std::u16string Code() { return Targets::Code(&Main()); }

    void WaitForKey(std::string_view key, float seconds = 30) {
        try {
            WaitUntil([&] { return Key() == key; }, seconds);
        } catch (const std::runtime_error&) {
            // Names the step where the tutorial stood, which the plain timeout would not tell.
            throw std::runtime_error("Waited for " + std::string(key) + " at " + Key());
        }
        // The bubble glides and fades its new text in before a tap counts.
        Wait(1);
    }
    void TapBubble() {
        // With the bubble hidden there is nothing to aim at, so the tap goes to the middle of the
        // screen.
        Tap(Guide().Step().BubbleVisible ? Target(std::string(TutorialOverlayTree::BUBBLE))
                                         : Target(ScreenSize() / 2.0f));
        Step(2);
    }
    void SayNext(std::string_view key) {
        WaitForKey(key);
        TapBubble();
    }
    // Choices act once the bubble's new text has faded in.
    void Choose(const char* label) {
        Wait(1);
        Tap(label);
        Step(2);
    }
    void TapSkip() {
        Tap(std::string(TutorialOverlayTree::SKIP));
        Step(2);
    }
    void TapCode() {
        Tap(PointOfCharacter(Main().CodeInput(), 0));
        Step(2);
    }
    KeyboardKey& KeyOf(EKeyboardKey wanted) {
        if (Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard()) {
            for (KeyboardKey* key : keyboard->ActiveKeys()) {
                if (key->Key() == wanted)
                    return *key;
            }
        }
        // Reached both when no keyboard is showing and when its active keys lack the wanted one.
        throw std::runtime_error("The keyboard has no such key.");
    }
    void TapKey(EKeyboardKey key) {
        Tap(KeyOf(key).Background());
        Step(2);
    }
};

} // namespace qeld
