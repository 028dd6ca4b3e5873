#include "editor/editor_game.h"
#include "editor/explain/code_error_display.h"
#include "editor/explain/notice_geometry.h"
#include "editor/find/search_box.h"
#include "ui/widgets/action_bar_button.h"
#include "workspace/errors/error_message.h"
#include "workspace/hud/bar/execution_bar.h"

namespace qeld {
namespace {

using engine::Rect;

const CodeErrorDisplay& ErrorsOf(const CodeWindow& window) {
    return *window.Owner().Get<CodeErrorDisplay>();
}

// The characters of the code that lie inside the outline.
std::string Outlined(const CodeWindow& window) {
    const ErrorMessage& box = ErrorsOf(window).Box();
    std::u16string outlined;
    for (int index = 0; box.OutlineShows() && index < std::ssize(window.Text()); ++index) {
        if (box.OutlineWorldRect().Contains(window.View().CharacterScreenRect(index)->Center()))
            outlined += window.Text()[index];
    }
    return engine::ToUtf8(outlined);
}

TEST_F(DesktopEditor, AMistakeShowsWhenEditingEndsAndClosesWhenItResumes) {
    CodeWindow& window = Open("main", "");
    Edit(window, "harvest()\nx = 1 $ 2‸");
    EXPECT_EQ(Outlined(window), "");
    Press(KeyCode::F5);
    Step();
    EXPECT_EQ(Outlined(window), "$");
    SaveScreenshot("editor_error_desktop");

    // On the other line, so that the tap that began editing and this one make no double tap.
    Tap(PointOfCharacter(window.CodeInput(), 14));
    EXPECT_EQ(Outlined(window), "");
    Run(window);
    EXPECT_EQ(Outlined(window), "$");
}

TEST_F(DesktopEditor, TheBoxOfAWindowAtTheRightEdgeStaysOnScreen) {
    CodeWindow& window = Open("main", "", {0.72f, 0.5f});
    Edit(window, "harvest()\nx = 1 $ 2‸");
    Run(window);
    WaitUntil([&] { return ErrorsOf(window).Box().IsShowing(); });
    Wait(0.5f);
    SaveScreenshot("editor_error_right_edge");
    const Rect screen{engine::Vec2(0), ScreenSize()};
    const Rect box = ErrorsOf(window).Box().BoxWorldRect();
    EXPECT_GT(box.min.x, screen.min.x) << "left " << box.min.x;
    EXPECT_LT(box.max.x, screen.max.x) << "right " << box.max.x;
}

// Escape closes the list of a half-typed word and ends the edit: its mistake shows where the player reads it,
// and the view stays. A run's error in sight zooms in about itself, to text large enough to read.
TEST_F(TabletEditor, AnErrorInSightLeavesItWhereItIs) {
    CodeWindow& window = Open("main", "", {0.3f, 0.35f});
    Edit(window, "harvest()\n‸");
    Type("Entities.");
    ASSERT_TRUE(List().IsOpen());
    const auto viewNow = [&] {
        return std::pair(workspace->view.ContentPosition(), workspace->view.ZoomFactor());
    };
    const auto before = viewNow();
    Press(KeyCode::Escape);
    Wait(1);
    EXPECT_FALSE(List().IsOpen());
    EXPECT_TRUE(ErrorsOf(window).Box().IsShowing());
    EXPECT_EQ(viewNow(), before);

    Edit(window, "harvest()\nx = 1 / 0‸");
    workspace->view.SetZoom(0.5f);
    WaitForWindowsAtRest();
    const Rect error = *window.View().CharacterScreenRect(14);
    Run(window);
    WaitUntil([&] { return ErrorsOf(window).Box().IsShowing(); });
    WaitForWindowsAtRest();
    EXPECT_GT(workspace->view.ZoomFactor(), 0.6f);
    // Centred, it would have moved by a third of the screen.
    EXPECT_LT(glm::distance(window.View().CharacterScreenRect(14)->min, error.min), ScreenSize().y * 0.05f);
}

TEST_F(TabletEditor, ARunTimeErrorIsMarkedInTheFileThatHoldsIt) {
    CodeWindow& tools = Open("tools", "def f():\n\treturn missing + 1", {0.06f, 0.4f});
    CodeWindow& main = Open("main", "import tools\ntools.f()");
    Run(main);
    WaitUntil([&] { return tools.HasError(); });
    // A first run-time error earns a hat: the picture waits until its notice's green sweep has withdrawn.
    Wait(1);
    SaveScreenshot("editor_error_tablet");
    EXPECT_EQ(Outlined(tools), "missing");
    EXPECT_FALSE(main.HasError());

    Tap("CloseNotice");
    Wait(0.5f);
    EXPECT_FALSE(ErrorsOf(tools).Notice()->IsShowing());
    EXPECT_EQ(Outlined(tools), "missing");
    main.StartExecution(false);
    WaitUntil([&] { return ErrorsOf(tools).Notice()->Bounds().has_value(); });
}

TEST_F(PhoneEditor, TappingTheNoticeEditsAtTheErrorWhichStaysUntilTheFirstChange) {
    CodeWindow& window = Open("main", "harvest()\nif True\n\tmove(North)");
    Wait(0.5f);
    SaveScreenshot("editor_error_phone");
    ErrorPopup& notice = *ErrorsOf(window).Notice();
    Tap(notice);
    Wait(0.6f);
    SaveScreenshot("editor_error_fullscreen_phone");
    EXPECT_TRUE(window.IsEditFullscreen());
    EXPECT_EQ(window.CodeInput().StringPosition(), window.document.Error().value().span.start);
    EXPECT_EQ(notice.Bounds().value().Intersection(window.View().Viewport().WorldRect()), notice.Bounds());

    Type(":");
    Wait(0.5f);
    EXPECT_FALSE(window.HasError());
    EXPECT_FALSE(notice.IsShowing());
}

// Minimised, the window keeps its error at the middle of its foot, where the outline would only be in the
// way.
TEST_F(PhoneEditor, AMinimizedWindowHoldsItsErrorAtItsFootUntilItOpensAgain) {
    CodeWindow& window = Open("main", "harvest()\nif True\n\tmove(North)");
    Wait(0.5f);
    const std::string outlined = Outlined(window);
    const ErrorMessage& box = ErrorsOf(window).Box();

    window.HostWindow()->SetMinimized(true);
    Wait(0.5f);
    SaveScreenshot("editor_error_minimized_phone");
    const Rect frame = window.HostWindow()->GetRect().WorldRect();
    EXPECT_FALSE(box.OutlineShows());
    EXPECT_NEAR(box.OutlineWorldRect().Center().x, frame.Center().x, 1);
    EXPECT_TRUE(frame.Contains(box.OutlineWorldRect().Center()));

    window.HostWindow()->SetMinimized(false);
    Wait(0.5f);
    EXPECT_TRUE(window.HasError());
    EXPECT_EQ(Outlined(window), outlined);
    EXPECT_FALSE(outlined.empty());
}

// The close button closes only when the finger lifts on it; sliding off, or dragging the code, closes
// nothing.
TEST_F(PhoneEditor, TheNoticesCloseButtonFollowsTheFingerAndClosesOnlyWhereItLifts) {
    CodeWindow& window = Open("main", "harvest()\nif True\n\tmove(North)");
    Wait(0.5f);
    ErrorPopup& notice = *ErrorsOf(window).Notice();
    ASSERT_TRUE(notice.IsShowing());
    const Vec2 close = PointOf("CloseNotice");
    const Vec2 off = close - Vec2(0, 200);
    struct Press {
        Vec2 lift;
        bool closes;
    };
    const ActionBarButton* button = notice.Owner().GetInChildren<ActionBarButton>();
    ASSERT_NE(button, nullptr);
    for (const Press& press : {Press{off, false}, Press{close, true}}) {
        Finger(1, engine::TouchPhase::Began, close);
        Step(2);
        EXPECT_TRUE(button->Pressed());
        Finger(1, engine::TouchPhase::Moved, press.lift);
        Step(2);
        EXPECT_EQ(button->Pressed(), press.closes) << "it looks pressed only under the finger";
        Finger(1, engine::TouchPhase::Ended, press.lift);
        Wait(0.5f);
        EXPECT_EQ(notice.IsShowing(), !press.closes) << "lifted at " << press.lift.y;
    }
}

TEST_F(PhoneEditor, TheNoticeOfAWindowLowOnTheScreenStandsClearOfTheRunningProgramsBar) {
    CodeWindow& window = Open("main", "move(Up)", {0.1f, 0.3f});
    // Past the pause of the camera that follows the title.
    Wait(1.0f);
    Run(window);
    WaitUntil([&] { return ErrorsOf(window).Notice() && ErrorsOf(window).Notice()->Bounds(); });
    Wait(1.5f);
    SaveScreenshot("editor_error_above_bar_phone");
    const Rect notice = ErrorsOf(window).Notice()->Bounds().value();
    const Rect bar = workspace->hudCover.ExecutionBarStanding().value();
    EXPECT_GE(notice.min.y, bar.max.y) << "notice " << notice.min.y << " under bar " << bar.max.y;
}

template <class Game>
class FindBoxOverNotice : public EditorGame<Game> {
protected:
    // With a notice dragged down to just above the running program's bar, where the find box stands, opens
    // the find box and puts the keyboard down again with a tap on the sky, as a player does.
    void ExpectTheNoticeClearOfTheFindBox(const std::string& shot) {
        CodeWindow& window = this->Open("main", "move(Up)");
        this->Wait(1.0f);
        this->Run(window);
        this->WaitUntil([&] { return ErrorsOf(window).Notice() && ErrorsOf(window).Notice()->Bounds(); });
        this->Wait(1.5f);
        const engine::Vec2 sky(this->ScreenSize().x * 0.03f, this->ScreenSize().y * 0.62f);
        const float bar = this->workspace->hudCover.ExecutionBarStanding().value().max.y;
        const engine::Vec2 to = sky + engine::Vec2(0, bar + 10 - ErrorsOf(window).Notice()->Bounds()->min.y);
        this->Finger(1, engine::TouchPhase::Began, sky);
        for (int step = 1; step <= 20; ++step) {
            this->Finger(1, engine::TouchPhase::Moved, engine::Lerp(sky, to, step / 20.0f));
            this->Step();
        }
        // Held still before lifting, so that the view does not glide on.
        this->Wait(0.3f);
        this->Finger(1, engine::TouchPhase::Ended, to);
        this->Wait(1.0f);
        this->Tap("Search");
        this->Wait(0.5f);
        this->Tap(sky);
        this->Wait(1.5f);
        this->SaveScreenshot(shot);
        SearchBox& findBox = *SearchBox::Of(*this->workspace);
        ASSERT_TRUE(findBox.IsOpen());
        const Rect box = findBox.GetRect().WorldRect();
        const Rect notice = ErrorsOf(window).Notice()->Bounds().value();
        EXPECT_FALSE(notice.Overlaps(box)) << shot << ": notice " << notice.min.y << ".." << notice.max.y
                                           << ", find box " << box.min.y << ".." << box.max.y;
        EXPECT_TRUE(Rect::FromSize({0, 0}, this->ScreenSize()).Contains(notice.Center())) << shot;
        findBox.Close();
        window.HostWindow()->Close();
        this->Step(2);
    }
};

using PhoneFindBoxOverNotice = FindBoxOverNotice<PhoneGame>;
using TabletFindBoxOverNotice = FindBoxOverNotice<TabletGame>;

TEST_F(PhoneFindBoxOverNotice, MovesItOutFromUnderTheFindBoxBothWaysUp) {
    ExpectTheNoticeClearOfTheFindBox("editor_error_find_box_phone");
    this->Rotate();
    this->Step(5);
    ExpectTheNoticeClearOfTheFindBox("editor_error_find_box_phone_landscape");
}

TEST_F(TabletFindBoxOverNotice, MovesItOutFromUnderTheFindBox) {
    ExpectTheNoticeClearOfTheFindBox("editor_error_find_box_tablet");
}

// The find box brings the game's keyboard up over the lower part of the screen, where a window's notice
// stood: the notice moves into what the keyboard and the find box leave uncovered, both ways up.
TEST_F(PhoneEditor, ANoticeMovesOutFromUnderTheGamesKeyboard) {
    for (const char* shot : {"editor_error_keyboard_phone", "editor_error_keyboard_phone_landscape"}) {
        CodeWindow& window = Open("main", "harvest()\nif True\n\tmove(North)", {0.2f, 0.45f});
        Wait(1.0f);
        ASSERT_TRUE(ErrorsOf(window).Notice() && ErrorsOf(window).Notice()->Bounds());
        Tap("Search");
        Wait(1.5f);
        SaveScreenshot(shot);
        ASSERT_GT(Window::CurrentKeyboardPx(), 0) << shot;
        const Rect keyboard = Rect::FromSize({0, 0}, {ScreenSize().x, Window::CurrentKeyboardPx()});
        const Rect findBox = SearchBox::Of(*workspace)->GetRect().WorldRect();
        const Rect notice = ErrorsOf(window).Notice()->Bounds().value();
        EXPECT_FALSE(notice.Overlaps(keyboard)) << shot << ": notice from " << notice.min.y;
        EXPECT_FALSE(notice.Overlaps(findBox)) << shot;
        EXPECT_EQ(notice.Intersection(Rect::FromSize({0, 0}, ScreenSize())), notice) << shot;
        SearchBox::Of(*workspace)->Close();
        window.HostWindow()->Close();
        Step(5);
        Rotate();
        Step(5);
    }
}

TEST(ErrorPlacement, ABoxFlipsAboveTheLineAndHidesWithIt) {
    const Rect room{{0, 0}, {100, 300}};
    const auto shift = [&](float line, float height) {
        return ErrorPopupPlacement::Place({{0, line}, {10, line + 20}},
                                          {{0, line - 5 - height}, {10, line - 5}}, room);
    };
    EXPECT_EQ(shift(200, 100), 0);
    EXPECT_EQ(shift(50, 100), 130);
    EXPECT_EQ(shift(140, 200), 65);
    EXPECT_EQ(shift(400, 100), std::nullopt);
    EXPECT_EQ(ErrorPopupPlacement::Uncovered(room, {{0, 200}, {10, 250}}), (Rect{{0, 0}, {100, 200}}));
}

// A sideways phone's screen above its keyboard, with the find box at its right: a notice too tall for the
// strip below the box stands left of it, one too wide for that goes in the strip, and one that fits nowhere
// goes where it comes closest.
TEST(ErrorPlacement, ANoticeGoesBesideACoverWhereItFits) {
    const Rect room{{0, 200}, {900, 430}};
    const Rect findBox{{460, 320}, {900, 370}};
    struct Case {
        engine::Vec2 size;
        Rect wanted;
    };
    for (const Case& c : {Case{{360, 130}, {{0, 200}, {460, 430}}}, Case{{600, 100}, {{0, 200}, {900, 320}}},
                          Case{{600, 200}, {{0, 200}, {460, 430}}}}) {
        const Rect got = ErrorPopupPlacement::RoomBeside(room, findBox, c.size);
        EXPECT_EQ(got, c.wanted) << c.size.x << "x" << c.size.y << ": " << got.min.x << "," << got.min.y
                                 << " " << got.max.x << "," << got.max.y;
    }
}

TEST(ErrorPlacement, ANoticeInAViewGoesBelowAboveOrBeside) {
    using namespace ErrorPopupLayout;
    const auto side = [](engine::Vec2 line, engine::Vec2 viewSize) {
        const Rect view{{0, 0}, viewSize};
        return Place({.line = Rect::FromSize(line, {40, 20}), .room = view, .view = view, .inView = true},
                     {300, 240, [](float) { return 100.0f; }})
            .side;
    };
    EXPECT_EQ(side({50, 300}, {400, 400}), Side::Below);
    EXPECT_EQ(side({50, 30}, {400, 400}), Side::Above);
    EXPECT_EQ(side({50, 60}, {800, 120}), Side::Right);
    EXPECT_EQ(side({700, 60}, {800, 120}), Side::Left);
    EXPECT_EQ(side({180, 60}, {400, 120}), Side::Below);
}

// A notice comes into sight with its window's title bar and its line, centred together in the room, or alone
// where they do not fit there together.
TEST(ErrorPlacement, ANoticeComesIntoSightWithItsTitleBarWhereTheyFit) {
    const Rect room{{0, 50}, {900, 400}};
    const Rect notice{{300, 0}, {500, 100}};
    const std::pair<Rect, engine::Vec2> cases[] = {{{{300, 0}, {500, 200}}, {50, 125}},
                                                   {{{300, 0}, {500, 600}}, {50, 175}},
                                                   {{{-100, 0}, {1100, 200}}, {50, 175}}};
    for (const auto& [together, shift] : cases)
        EXPECT_EQ(ShiftIntoSight(together, notice, room), shift) << together.max.y;
}

} // namespace
} // namespace qeld