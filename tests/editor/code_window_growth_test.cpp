// A code window that grows with its text as the player types, on every device and either way up.

#include "core/item_block.h"
#include "core/string_ids.h"
#include "core/text_scan.h"
#include "editor/field/code_input_field.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "sim/runners/main_sim.h"
#include "workspace/every_way_up.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <fmt/format.h>

namespace qeld {
namespace {

using engine::Rect;

constexpr int LINES_TYPED = 12;

class TypingIntoMain : public HeldGame {
protected:
    void SetUp() override {
        HeldGame::SetUp();
        workspace = Scene().GetInChildren<Workspace>();
        // The resource strip shows.
        workspace->sim.SetupSim({}, ItemBlock(StringIds::GetItemId("hay"), 12345), false);
        // Only main stays, where Play put it.
        for (Window* window : workspace->OpenWindows()) {
            if (window->windowName != "main")
                window->Close();
        }
        WaitForWindowsAtRest();
    }

    CodeWindow& Main() { return *workspace->GetOpenWindow("main")->Content<CodeWindow>(); }

    // At the end of the code, on the game's keyboard where it shows.
    void TypeLine(std::string_view word) {
        Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard();
        if (!keyboard) {
            Type("\n" + std::string(word));
            return;
        }
        TapKey(*keyboard, EKeyboardKey::Return);
        for (const char letter : word) {
            const std::string token = letter == ' ' ? "space" : std::string(1, letter);
            TapKey(*keyboard, *KeyboardKeyUtil::TryParseToken(token));
        }
    }

    void TapKey(Keyboard& keyboard, EKeyboardKey wanted) {
        for (KeyboardKey* key : keyboard.ActiveKeys()) {
            if (key->Key() == wanted) {
                Tap(key->Background());
                Step(2);
                return;
            }
        }
        FAIL() << "The keyboard has no such key.";
    }

    // What the player can see of the screen: the safe area above the keyboard, less the resource strip and
    // the row of buttons.
    void ExpectInSight(const Rect& character, std::string_view what) {
        Rect seen = ScreenSafeArea();
        seen.min.y = std::max(seen.min.y, static_cast<float>(Window::CurrentKeyboardPx()));
        constexpr float SLACK = 0.5f;
        seen = seen.Expanded(SLACK);
        EXPECT_TRUE(seen.Contains(character.min) && seen.Contains(character.max))
            << what << " is off the screen.";
        EXPECT_TRUE(Main().View().Viewport().WorldRect().Expanded(SLACK).Contains(character.Center()))
            << what << " is clipped away.";
        if (const std::optional<Rect> strip = workspace->hudCover.ResourceItems())
            EXPECT_FALSE(strip->Overlaps(character)) << what << " lies under the resource strip.";
        if (const PortraitBottomBar* row = workspace->hudCover.BottomBar(); row && !row->IsLandscape())
            EXPECT_FALSE(row->GetRect().WorldRect().Overlaps(character))
                << what << " lies under the buttons.";
    }

    Workspace* workspace = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, TypingIntoMain,
                         testing::Values(Holding{"PhoneUpright", engine::DeviceProfile::Phone()},
                                         Holding{"PhoneSideways", engine::DeviceProfile::Phone(), true},
                                         Holding{"TabletSideways", engine::DeviceProfile::Tablet()},
                                         Holding{"TabletUpright", engine::DeviceProfile::Tablet(), true},
                                         Holding{"Desktop", engine::DeviceProfile::Desktop()}),
                         testing::PrintToStringParamName());

// Past the room below the window, the window stops growing and the code scrolls, so that the line being typed
// is never below the screen's edge or under the keyboard.
TEST_P(TypingIntoMain, TheLineTypedStaysInSight) {
    CodeWindow& main = Main();
    CodeInputField& field = main.CodeInput();
    Tap(PointOfCharacter(field, std::max(LengthOf(field.Text()) - 1, 0)));
    WaitForWindowsAtRest();
    ASSERT_TRUE(field.IsFocused());
    field.SetStringPosition(LengthOf(field.Text()));
    for (int line = 1; line <= LINES_TYPED; ++line) {
        TypeLine("a = 1");
        Step(2);
        const std::optional<Rect> typed = main.View().CharacterScreenRect(field.StringPosition() - 1);
        ASSERT_TRUE(typed);
        ExpectInSight(*typed, fmt::format("Line {}", line));
    }
    WaitForWindowsAtRest();
    SaveScreenshot("typing_twelve_lines_" + GetParam().name);

    // Back among the farm, and after a restart, the window fits below its top too.
    if (main.IsEditFullscreen()) {
        Tap(*main.HostWindow()->Owner().FindDescendant("Fullscreen"));
        WaitForWindowsAtRest();
        SaveScreenshot("typed_twelve_lines_" + GetParam().name);
    }
    ASSERT_FALSE(main.IsEditFullscreen());
    const Rect frame = main.HostWindow()->GetRect().WorldRect();
    EXPECT_GE(frame.min.y, ScreenSafeArea().min.y - 0.5f) << "The window runs off the screen.";

    Quit();
    LaunchAndPlay();
    if (GetParam().turned)
        Rotate();
    workspace = Scene().GetInChildren<Workspace>();
    WaitForWindowsAtRest();
    SaveScreenshot("typed_twelve_lines_restarted_" + GetParam().name);
    const Rect restored = Main().HostWindow()->GetRect().WorldRect();
    EXPECT_GE(restored.min.y, ScreenSafeArea().min.y - 0.5f) << "The restored window runs off the screen.";
    // The start may frame the farm, and so the window, higher than before.
    EXPECT_GE(restored.Height(), frame.Height() - 1) << "The restored window shows less of the code.";
}

} // namespace
} // namespace qeld
