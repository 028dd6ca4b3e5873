// The code keyboard in the running game, played by touch alone.

#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "sim/runners/main_sim.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

class KeyboardOnPhone : public PhoneGame {
protected:
    Workspace& Windows() { return *Scene().GetInChildren<Workspace>(); }
    CodeWindow& Main() { return *Windows().GetOpenWindow("main")->Content<CodeWindow>(); }
    static Keyboard* Shown() { return CodeKeyboardHost::VisibleKeyboard(); }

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

    void TapKey(EKeyboardKey key) {
        Tap(KeyOf(key).Background());
        Step(2);
    }

    void TapKeys(std::string_view letters) {
        for (const char c : letters)
            TapKey(*KeyboardKeyUtil::TryParseToken(std::string_view(&c, 1)));
    }

    std::u16string Code() { return Main().CodeInput().Text(); }
};

TEST_F(KeyboardOnPhone, EditingCodeShowsTheKeyboardAndItsHeightReachesTheWindows) {
    EditMain();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_GT(Window::CurrentKeyboardPx(), 0);
    EXPECT_EQ(Window::CurrentKeyboardPx(), Shown()->RenderedHeightPixels());
    SaveScreenshot("keyboard_phone_upright");
}

TEST_F(KeyboardOnPhone, TapsTypeACallAndPairKeysLeaveTheCaretBetween) {
    EditMain();
    TapKeys("harvest");
    TapKey(EKeyboardKey::Parenthesis);
    EXPECT_NE(Code().find(u"harvest()"), std::u16string::npos)
        << "got: " << std::string(Code().begin(), Code().end());
    EXPECT_EQ(Main().CodeInput().Selection().start, static_cast<int>(Code().find(u"harvest()")) + 8);
    SaveScreenshot("keyboard_phone_typed");
}

} // namespace
} // namespace qeld
