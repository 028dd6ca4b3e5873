/*
 * Presses keys in a tablet workspace and checks what they close, save or pan. Two fake menus
 * record the calls that reach them, and the mouse rests on the screen from the start because
 * hotkeys are ignored without it.
 */
#include "core/options/option_holder.h"
#include "workspace_test.h"

namespace qeld {
namespace {

// Serves as the game menu and as the leaderboard screen, so one test can see which of the two a
// key reached.
struct FakeMenu final : IGameMenu, engine::Referable {
    bool IsOpen() const override { return open; }
    void Open() override { open = true; }
    void Close() override { open = false; }
    void Save() override { ++saves; }

    bool open = false;
    int saves = 0;
};

class Hotkeys : public TabletWorkspace {
protected:
    void SetUp() override {
        TabletWorkspace::SetUp();
        // The base SetUp has to come first, as it provides the workspace used here.
        workspace->overlays.menu = &menu;
        workspace->overlays.leaderboardScreen = &leaderboard;
        Hover(Vec2(30));
    }

    // Reads the keys from the options, so the tests hold when a default binding changes.
    void PressBinding(std::string_view option) {
        const KeyCombination keys = OptionHolder::GetKeyCombination(option);
        Press(keys.key, {keys.shift, keys.ctrl, keys.alt});
    }

    FakeMenu menu;
    FakeMenu leaderboard;
};

TEST_F(Hotkeys, BackClosesOneThingAtATimeAndOnlyThenOpensTheMenu) {
    Window& window = OpenFrame("A", {100, 600});
    window.EnterFullscreen();
    leaderboard.Open();

    Press(KeyCode::Escape);
    EXPECT_FALSE(leaderboard.open);
    EXPECT_TRUE(window.IsFullscreen());
    Press(KeyCode::Escape);
    // This press follows the last one too closely to open the menu; the one after the pause does.
    Press(KeyCode::Escape);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(menu.open);

    Wait(0.3f);
    Press(KeyCode::Escape);
    EXPECT_TRUE(menu.open);
}

TEST_F(Hotkeys, NoneActsWithTheMouseOffTheScreen) {
    PressBinding("save");
    runtime->input.Report(engine::report::MouseLeave{});
    PressBinding("save");
    EXPECT_EQ(menu.saves, 1);
}

TEST_F(Hotkeys, TheMoveKeysPanUnlessCodeIsBeingTyped) {
    const Vec2 before = workspace->view.FarmOffset();
    PressBinding("move up");
    EXPECT_LT(workspace->view.FarmOffset().y, before.y);

    const Window& window = workspace->AddNewWindow();
    Step(2);
    // The tap puts the cursor into the window's code, which then takes the key.
    Tap(window.GetRect().WorldRect().Center());
    const Vec2 typing = workspace->view.FarmOffset();
    PressBinding("move up");
    EXPECT_EQ(workspace->view.FarmOffset(), typing);
}

TEST_F(Hotkeys, WithAltHeldADragGoesThroughAWindow) {
    const Window& window = OpenFrame("A", {100, 600});
    const Vec2 before = workspace->view.FarmOffset();
    // No release is reported, so Alt is still down during the drag.
    runtime->input.Report(engine::report::Key{KeyCode::LeftAlt, true});
    Step();
    Drag(TitleOf(window), {100, 0});
    EXPECT_GT(workspace->view.FarmOffset().x, before.x + 50);
}

} // namespace
} // namespace qeld
