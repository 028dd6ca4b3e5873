/*
 * Plays the code editor as a player would, on tablet, desktop and phone fixtures, and checks the
 * text, the caret and where things stand on the screen. A typical test opens a window, sets its
 * text and caret with Edit, acts through Type, Press, Tap or Drag, and compares MarkedText, in
 * which ‸ is the caret and « » enclose a selection. Steps and waits stand before checks of things
 * that take frames to settle, such as layout, zoom and animations. Screen positions have y growing
 * upward, so min.y is a lower edge. The parameterized tests near the end measure in millimetres,
 * to judge readability on screens of different density.
 */
#include "core/options/option_holder.h"
#include "core/string_ids.h"
#include "core/text_scan.h"
#include "editor/editor_game.h"
#include "editor/field/field_caret.h"
#include "editor/find/search_box.h"
#include "editor/window/code_fullscreen.h"
#include "engine/canvas/canvas_group.h"
#include "engine/device/device.h"
#include "keyboard/edit_operations.h"
#include "keyboard/host/code_keyboard_host.h"
#include "platform/display_metrics.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"
#include "workspace/errors/error_message.h"
#include "workspace/every_way_up.h"
#include "workspace/hud/hat_popup.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/window/window_resize_handle.h"

#include <fmt/format.h>

namespace qeld {
namespace {

constexpr engine::KeyModifiers CONTROL{.control = true};

TEST_F(TabletEditor, TypingIndentsAndCompletes) {
    struct Case {
        std::string_view before;
        std::string_view typed;
        std::string_view after;
    };
    // The cases share one window, and Edit replaces text and caret before each. "chrv" finds
    // can_harvest because its letters occur there in that order. Enter accepts a completion, but
    // after the finished word harvest it starts a new line. With Enti two Tabs suffice and no dot
    // is typed, so the completions must supply the dot and go on to the members. In a comment, or
    // with the caret inside a word as in ha‸v, Tab stays a plain tab.
    const Case cases[] = {
        {"‸", "while True:\nif a:\nb()\n", "while True:\n\tif a:\n\t\tb()\n\t\t‸"},
        {"‸", "har\t", "harvest‸"},
        {"‸", "chrv\n", "can_harvest‸"},
        {"‸", "harvest\n", "harvest\n‸"},
        {"‸", "Enti\t\t", "Entities.Grass‸"},
        {"‸", "Items.ha\t", "Items.Hay‸"},
        {"‸", "# har\t", "# har\t‸"},
        {"ha‸v", "r\t", "har\t‸v"},
        {"‸", "import ma\t", "import main‸"},
        {"«a\nb»", "\t", "\t«a\n\tb»"},
        {"‸", "    x", "\tx‸"},
    };
    CodeWindow& window = Open("main", "");
    for (const Case& test : cases) {
        Edit(window, test.before);
        Type(test.typed);
        EXPECT_EQ(MarkedText(window.CodeInput()), test.after) << test.typed;
    }

    // From here one level of indentation is four spaces. Enter after the second colon leaves the
    // caret behind eight of them, and Shift+Tab takes one level back, to four.
    OptionHolder::SetOptionForTheRun("tabs to spaces", "enabled");
    Edit(window, "‸");
    Type("if a:\nif b:\n");
    Press(KeyCode::Tab, {.shift = true});
    EXPECT_EQ(MarkedText(window.CodeInput()), "if a:\n    if b:\n    ‸");
    // A paste is normalized on its way in: CR LF becomes a single line feed and the tab becomes
    // four spaces. The caret must land after the c, counted in the converted text and not in the
    // longer clipboard text.
    services.clipboard = u"a\r\n\tb\r\nc";
    Edit(window, "‸z");
    Press(KeyCode::V, CONTROL);
    EXPECT_EQ(MarkedText(window.CodeInput()), "a\n    b\nc‸z");

    // The next key after the option changes converts every line, not only the one it is typed on.
    OptionHolder::SetOptionForTheRun("tabs to spaces", "disabled");
    Type("d");
    EXPECT_EQ(MarkedText(window.CodeInput()), "a\n\tb\ncd‸z");
}

TEST_F(TabletEditor, TheListHangsUnderTheWordAndAnswersKeysAndClicks) {
    CodeWindow& window = Open("main", "");
    Edit(window, "def go(n):\n\t# Walk north\n\tfor i in "
                 "range(10):\n\t\tplant(Entities.Bush)\n\t\tprint(\"hi\")\n\t\t‸");
    Type("ca");
    SaveScreenshot("editor_completion_tablet");
    // Request().start is where the typed word begins, so the list lines up with the c of "ca" and
    // not with the caret. Its upper edge, max.y, meets the word's lower edge, min.y.
    const engine::Rect word = window.View().CharacterScreenRect(List().Request().start).value();
    EXPECT_NEAR(List().GetRect().WorldRect().min.x, word.min.x, 1);
    EXPECT_NEAR(List().GetRect().WorldRect().max.y, word.min.y, 1);

    Press(KeyCode::DownArrow);
    EXPECT_EQ(List().Selection(), List().Matches()[1]);
    Tap("can_harvest");
    EXPECT_TRUE(MarkedText(window.CodeInput()).ends_with("\t\tcan_harvest‸"));
    // A tap on a row lands outside the code field, yet must not take the focus from it, or the
    // player could not type on after choosing.
    EXPECT_TRUE(window.CodeInput().IsFocused());
    EXPECT_FALSE(List().IsOpen());

    // The word being typed is no completion of itself, unless the text has it elsewhere too.
    Edit(window, "harv‸");
    Press(KeyCode::Space, CONTROL);
    EXPECT_EQ(List().Selection(), u"harvest");
    EXPECT_EQ(std::ranges::count(List().Matches(), u"harv"), 0);
    Edit(window, "harv = 1\nharv‸");
    Press(KeyCode::Space, CONTROL);
    EXPECT_EQ(std::ranges::count(List().Matches(), u"harv"), 1);

    // After this setup from empty arguments, move is no longer offered, so the matches depend on
    // the state of the sim and are not a fixed list of words.
    MainSim::Inst()->SetupSim({}, {}, false);
    Edit(window, "mo‸");
    Press(KeyCode::Space, CONTROL);
    EXPECT_EQ(std::ranges::count(List().Matches(), u"move"), 0);
}

TEST_F(TabletEditor, TheCaretSitsOnTheColouredGlyphsAtAnyZoom) {
    CodeWindow& window = Open("main", "");
    // Text in which a position in the string and a glyph on the screen can drift apart: something
    // that looks like markup and must be shown literally, an emoji that takes two UTF-16 units,
    // wide characters and a tab. The caret stands before the final x, so its corner must meet the
    // corner of the last character's cell.
    Edit(window, "print(\"</noparse><b>\", 'привет 😀 畑')\t‸x");
    for (const float zoom : {0.3f, 2.0f}) {
        workspace->view.SetZoom(zoom);
        Step();
        engine::Label& coloured = window.View().CodeText();
        const FieldCaret& caret = window.CodeInput().Caret();
        const Vec2 glyph = coloured.Layout().Character(coloured.Layout().CharacterCount() - 1).Cell().min;
        // The caret and the coloured text have different rectangles, so both points are brought to
        // world space before they are compared.
        EXPECT_LT(
            glm::distance(caret.GetRect().ToWorld(caret.CaretRect().min), coloured.GetRect().ToWorld(glyph)),
            0.1f);
    }
}

TEST_F(TabletEditor, UndoGoesBackToEachPauseButNotPastTheLoadedText) {
    Wait(1);
    CodeWindow& window = Open("main", "1");
    Edit(window, "1‸");
    for (const std::string_view typed : {"23", "45"}) {
        Wait(1);
        Type(typed);
    }
    // The third undo finds nothing older than the text the window was opened with, so it must
    // leave "1" and not empty the window.
    for (const std::u16string_view text : {u"12", u"1", u"1"}) {
        Press(KeyCode::Z, CONTROL);
        EXPECT_EQ(window.Text(), text);
    }
    // Two redos reach the newest text again, so the undo that changed nothing must not have
    // counted as a step.
    Press(KeyCode::Y, CONTROL);
    Press(KeyCode::Y, CONTROL);
    EXPECT_EQ(MarkedText(window.CodeInput()), "12345‸");
}

TEST_F(TabletEditor, AKeyboardTargetKeepsTheCaretWhereTheWindowPutIt) {
    CodeWindow& window = Open("main", "");
    IKeyboardTarget& target = *window.KeyboardTarget();
    // These keys go straight to the keyboard target and not through key events. The window
    // rewrites the text in between: the line feed brings a tab with it, and the four spaces fold
    // into a second one. A target that kept its own idea of the caret would put "harv" in the
    // wrong place.
    for (const std::u16string_view key : {u"if a:", u"\n", u" ", u" ", u" ", u" ", u"h", u"a", u"r", u"v"})
        EditOperations::InsertText(target, key);
    EditOperations::Backspace(target);

    EXPECT_EQ(MarkedText(window.CodeInput()), "if a:\n\t\thar‸");
    // Backspace shortens harv to har, which still has completions, so the list has to stay open.
    EXPECT_TRUE(target.CompletionOpen());
}

TEST_F(DesktopEditor, ResizingTheWindowLeavesItsCodeBeingEdited) {
    CodeWindow& window = Open("main", "");
    Edit(window, "a‸");
    const engine::Vec2 before = window.HostWindow()->GetRect().Size();
    Drag(*window.HostWindow()->ResizeHandle, {80, -60});
    Type("b");

    EXPECT_GT(window.HostWindow()->GetRect().Size().x, before.x);
    EXPECT_TRUE(window.CodeInput().IsFocused());
    EXPECT_EQ(MarkedText(window.CodeInput()), "ab‸");
}

TEST_F(TabletEditor, FilesAreRenamedToFreeNamesAndDeletedAfterAsking) {
    Open("taken", "", {0.5f, 0.5f});
    CodeWindow& window = Open("main", "");
    // "Taken" differs from the open file taken only in case and still counts as in use, so the
    // window falls back to main. "tools" is free and replaces the whole old name, with nothing
    // erased by hand first.
    for (const auto& [typed, name] : {std::pair{"Taken\n", "main"}, {"tools\n", "tools"}}) {
        Tap(*window.fileNameText);
        Type(typed);
        EXPECT_EQ(window.fileNameText->Text(), engine::ToUtf16(name));
        // Comparing the file object, not just the name, shows that a rename keeps the file the
        // window is editing and does not create another.
        EXPECT_EQ(MainSim::Inst()->codeFiles->Find(name), window.document.File());
    }
    Tap(*window.Owner().FindDescendant("Close"));
    Wait(0.5f);
    Tap("Delete");
    EXPECT_FALSE(workspace->IsWindowOpen("tools"));
    EXPECT_EQ(MainSim::Inst()->codeFiles->Find("tools"), nullptr);
}

// Folded as narrow as its buttons allow, a window with a long name shows the start of it and an ellipsis
// short of the buttons; the player edits the whole name.
TEST_F(TabletEditor, ALongNameEndsWithAnEllipsisShortOfTheButtonsAndIsWholeWhileEdited) {
    CodeWindow& window = Open("harvest_every_row_then_replant", "");
    Window& host = *window.HostWindow();
    host.SetMinimized(true);
    host.minimizedSize.x = host.LeastHeaderWidth();
    host.UpdateSize();
    Step(2);
    SaveScreenshot("editor_long_name_folded_tablet");
    engine::Label& name = window.fileNameText->TextComponent();
    EXPECT_TRUE(name.ShownText().ends_with(u"\u2026")) << engine::ToUtf8(name.ShownText());
    EXPECT_LE(window.fileNameText->TextViewport().WorldRect().max.x,
              engine::RectOf(*host.minimizeButton)->WorldRect().min.x);
    Tap(*window.fileNameText);
    ASSERT_TRUE(window.fileNameText->IsFocused());
    // Text is the whole name and ShownText what is drawn. They agree only while nothing is cut
    // off, which is what editing needs.
    EXPECT_EQ(name.ShownText(), name.Text());
    // Enter with nothing typed ends the edit and must leave the name as it was, with the ellipsis
    // back on the drawn text only.
    Type("\n");
    Step();
    EXPECT_EQ(window.fileNameText->Text(), u"harvest_every_row_then_replant");
    EXPECT_TRUE(name.ShownText().ends_with(u"\u2026"));
}

TEST_F(TabletEditor, FindCountsMarksAndStepsThroughEveryWindow) {
    CodeWindow& first = Open("main", "Hay = num_items(Items.Hay)");
    CodeWindow& second = Open("other", "# hay", {0.06f, 0.4f});
    // Folded before the search, so that the test can see the window being opened for a hit and
    // folded again afterwards.
    second.HostWindow()->SetMinimized(true);
    Tap("Search");
    Type("hay");
    SaveScreenshot("editor_find_tablet");
    // Case is ignored: two hits in the first window, Hay and Items.Hay, and one in the folded
    // window make three.
    EXPECT_TRUE(ShowsText("1 / 3"));
    EXPECT_NE(first.View().CodeText().Text().find(u"<mark"), std::u16string::npos);

    // Going back from the first hit wraps round to the last, which lies in the folded window and
    // so opens it.
    Tap("PreviousResult");
    EXPECT_TRUE(ShowsText("3 / 3"));
    EXPECT_FALSE(second.IsMinimized());
    Tap("CloseSearch");
    EXPECT_TRUE(second.IsMinimized());
    EXPECT_EQ(first.View().CodeText().Text().find(u"<mark"), std::u16string::npos);

    SearchBox& box = *SearchBox::Of(*workspace);
    // The emoji would take units 29 and 30. Keeping just the first of them would leave half a
    // character, so the cut has to drop the pair as a whole.
    box.StartSearch(std::u16string(28, u'a') + u"😀");
    EXPECT_EQ(box.InputField().Text(), std::u16string(28, u'a'));
}

TEST_F(TabletEditor, FindGoesOnIntoAPageWhichKeepsOnlyOneCurrentHit) {
    Open("main", "harvest()");
    const Window& page = workspace->AddNewDocsWindow("functions/harvest");
    // Counts labels that hold a mark of this colour, not the marks themselves: two marks in one
    // label count as one.
    const auto hitsMarked = [&](const std::u16string& color) {
        return std::ranges::count_if(page.Owner().GetAllInChildren<engine::Label>(),
                                     [&](const engine::Label* label) {
                                         return label->Text().find(u"<mark=" + color) != std::u16string::npos;
                                     });
    };
    const SyntaxPalette palette = SyntaxPalette::Current();
    SearchBox::Of(*workspace)->StartSearch(u"harvest");
    Step(2);
    // The code holds a single hit, so the next one is on the page. Going back returns the current
    // mark to the code, and the page keeps its ordinary marks.
    Tap("NextResult");
    Wait(0.5f);
    SaveScreenshot("editor_find_page_tablet");
    EXPECT_EQ(hitsMarked(palette.searchMatchCurrent), 1);
    Tap("PreviousResult");
    EXPECT_EQ(hitsMarked(palette.searchMatchCurrent), 0);
    EXPECT_GT(hitsMarked(palette.searchMatch), 0);
}

TEST_F(PhoneEditor, TheFindBoxStandsAboveTheButtonsOrOnTheKeyboard) {
    UseSystemKeyboard();
    Open("main", "harvest()");
    const engine::RectTransform& box = SearchBox::Of(*workspace)->GetRect();
    Tap("Search");
    Type("ves");
    SaveScreenshot("editor_find_phone");
    EXPECT_GT(box.WorldRect().min.y, PointOf("Search").y);

    // Sets the keyboard height the device reports. The box must then rest its lower edge at 300
    // pixels and span the width of the screen.
    runtime->device.softKeyboardHeight = 300;
    Step(2);
    EXPECT_NEAR(box.WorldRect().min.y, 300, 0.5f);
    EXPECT_NEAR(box.WorldRect().Width(), ScreenSize().x, 0.5f);

    runtime->device.softKeyboardHeight = 0;
    Rotate();
    Step(5);
    SaveScreenshot("editor_find_phone_landscape");
    // Sideways and without a keyboard the order is reversed: the box stands below the Search
    // button.
    EXPECT_LT(box.WorldRect().max.y, PointOf("Search").y);
}

TEST_F(PhoneEditor, TappedCodeIsEditedFullscreenAndARunLeavesIt) {
    UseSystemKeyboard();
    CodeWindow& window = Open("main", "");
    SaveScreenshot("editor_window_phone");
    Tap(window.CodeInput());
    Step(2);
    ASSERT_TRUE(window.IsEditFullscreen());
    Type("while True:\nif can_harvest():\nhar");
    SaveScreenshot("editor_fullscreen_phone");
    // Tab accepts harvest for "har", and the brackets are typed after it.
    Type("\t()");
    // An ASSERT, because the wait for hay at the end can succeed only if this very program runs.
    ASSERT_EQ(window.Text(), u"while True:\n\tif can_harvest():\n\t\tharvest()");
    Run(window);
    EXPECT_FALSE(window.IsEditFullscreen());
    WaitUntil([] { return MainSim::Inst()->GetNumItem(StringIds::GetItemId("hay")) > 0; });
}

class EditorEveryWayUp : public EditorGame<HeldGame> {
protected:
    // Pixels divided by dots per inch give inches: at 160 dpi, 80 pixels are half an inch, or 12.7
    // mm.
    static float Mm(float pixels) { return pixels / UIScale::Dpi() * DisplayMetrics::MM_PER_INCH; }
    // The world scale carries the zoom of the view, so this is the size of the text as the player
    // sees it and not the font size that was set.
    static float TextMm(CodeWindow& window) {
        engine::Label& code = window.View().CodeText();
        return Mm(code.FontSize() * code.GetRect().WorldScale().y);
    }

    // A long program with an error near its end, in a window at the screen's top left, and the view zoomed
    // far out by the player. Returns the zoom before.
    float OpenALongProgramAndZoomOut() {
        std::string program;
        for (int line = 0; line < 44; ++line)
            program += fmt::format("a{} = {}\n", line, line);
        // The division by zero follows 44 harmless lines, and one more line stands after it, so
        // the error is near the end but not on the last line of code.
        program += "x = 1 / 0\nb = 1\n";
        Open("main", program, {0.02f, 0.98f});
        // Has to be read before the pinch, since it is the zoom that callers compare with.
        const float readingZoom = workspace->view.ZoomFactor();
        Drag(ScreenSize() * engine::Vec2(0.9f, 0.5f), ScreenSize() * engine::Vec2(-0.3f, 0.2f));
        // Fingers moving from 300 to 120 pixels apart shrink the view to about 0.4 of its zoom,
        // which leaves a margin below the 0.6 that a caller asserts.
        Pinch(ScreenSize() / 2.0f, 300, 120);
        WaitForWindowsAtRest();
        return readingZoom;
    }
};

// The prefix is left empty, so test names begin with the suite. The parameter's printed form
// becomes the end of the name and may therefore hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, EditorEveryWayUp, EveryWayUp(), testing::PrintToStringParamName());

// The run brings the drone into view and keeps the windows as readable as before the fullscreen editor.
TEST_P(EditorEveryWayUp, ARunFromFullscreenKeepsTheWindowsReadable) {
    CodeWindow& window = Open("main", "");
    const float readingZoom = workspace->view.ZoomFactor();
    // Taken before the editor goes fullscreen, as the size the button is measured against after
    // the run.
    const float buttonBefore = window.controls.executeButton->GetRect().WorldRect().Height();
    Tap("Fullscreen");
    ASSERT_TRUE(window.IsEditFullscreen());
    // The loop never ends by itself, so the program is still running when the sizes are measured.
    Edit(window, "while True:\n\tmove(North)‸");
    Run(window);
    Wait(0.5f);
    SaveScreenshot("editor_run_from_fullscreen_" + GetParam().name);

    const auto mm = [](float pixels) { return pixels / UIScale::Dpi() * DisplayMetrics::MM_PER_INCH; };
    engine::Label& code = window.View().CodeText();
    EXPECT_FALSE(window.IsEditFullscreen());
    // The start's framing may stand a little farther out than the touch target's size; the run keeps that.
    EXPECT_GE(mm(window.controls.executeButton->GetRect().WorldRect().Height()),
              std::min(mm(buttonBefore), style::TOUCH_TARGET_MM) - 0.1f);
    EXPECT_GE(mm(code.FontSize() * code.GetRect().WorldScale().y), 2);
    EXPECT_NEAR(workspace->view.ZoomFactor(), readingZoom, readingZoom * 0.05f);
}

// The player zooms far out, edits a long program fullscreen and runs it into an error near its end: the
// camera move to the error still ends at the reading zoom, and keeps the window across the screen.
TEST_P(EditorEveryWayUp, AnErrorDeepInALongProgramLeavesTheWindowReadableAndOnScreen) {
    const float readingZoom = OpenALongProgramAndZoomOut();
    CodeWindow& window = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    // Without this the test could pass on a view that was never zoomed out.
    ASSERT_LT(workspace->view.ZoomFactor(), readingZoom * 0.6f);
    Tap(*window.HostWindow()->Owner().FindDescendant("Fullscreen"));
    Step(2);
    ASSERT_TRUE(window.IsEditFullscreen());
    Run(window);
    // In step with the farm's thread, as on a device that keeps up: the error comes while the run's framing
    // is still under way, not after it has put the windows clear of the drone.
    WaitUntil([&] { return MainSim::Inst()->FinishSimulationStretch() && window.HasError(); });
    // The camera is still moving when the error appears, and sizes read on the way would be those
    // of a passing zoom.
    WaitForWindowsAtRest();
    SaveScreenshot("editor_deep_error_" + GetParam().name);

    EXPECT_GE(Mm(window.controls.executeButton->GetRect().WorldRect().Height()),
              style::TOUCH_TARGET_MM - 0.1f);
    EXPECT_GE(TextMm(window), 2);
    const engine::Rect shown = window.HostWindow()->GetRect().WorldRect();
    const engine::Rect safe = engine::Device::Inst()->SafeArea();
    EXPECT_GE(shown.min.x, safe.min.x - 0.5f);
    EXPECT_LE(shown.max.x, safe.max.x + 0.5f);

    // The hat that a first error earns is announced clear of the error's outline.
    const ErrorMessage& error = *window.Owner().GetInChildren<ErrorMessage>();
    const engine::Object& hat = Scene().GetInChildren<HatPopup>()->Owner();
    ASSERT_TRUE(error.OutlineShows());
    for (const char* part : {"Notice", "GreenBox"}) {
        const engine::Object& drawn = *hat.FindDescendant(part);
        // A part that is inactive or faded out still has a rectangle, so an overlap counts only
        // for what is really drawn.
        if (drawn.IsActiveInHierarchy() && hat.Get<engine::CanvasGroup>()->Alpha() > 0)
            EXPECT_FALSE(error.OutlineWorldRect().Overlaps(engine::RectOf(drawn)->WorldRect())) << part;
    }
}

// Run from the window, the player's zoom stays, unless the error's code would be too small to read there:
// then the move to the error zooms in just so far.
TEST_P(EditorEveryWayUp, AnErrorTooSmallToReadIsZoomedInTo) {
    OpenALongProgramAndZoomOut();
    CodeWindow& window = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    // Makes sure that the text starts below the 2 mm expected later, tolerance included, so that
    // only a real zoom can satisfy the check.
    ASSERT_LT(TextMm(window), 1.9f);
    Run(window);
    WaitUntil([&] { return window.HasError(); });
    WaitForWindowsAtRest();
    SaveScreenshot("editor_small_error_" + GetParam().name);
    EXPECT_NEAR(TextMm(window), 2, 0.1f);
    // Ten characters from the end is the division sign: "b = 1" with its line feed takes six, and
    // the line feed, the 0, the space and the / before it make ten.
    const std::optional<engine::Rect> error = window.View().CharacterScreenRect(LengthOf(window.Text()) - 10);
    ASSERT_TRUE(error);
    EXPECT_TRUE(engine::Device::Inst()->SafeArea().Contains(error->Center()));
}

TEST_F(PhoneEditor, APinchSetsTheFullscreenFontAndTheViewFollowsTheCaret) {
    CodeWindow& window = Open("main", "");
    // 80 line feeds and 90 digits put the caret at index 170, far down and far to the right, so
    // the view has to scroll both ways. The "2" typed next becomes character 170, the one looked
    // up below.
    Edit(window, std::string(80, '\n') + std::string(90, '1') + "‸");
    Pinch(ScreenSize() / 2.0f, 100, 220);
    Type("2");
    EXPECT_GT(OptionHolder::GetFloat("code font size", 0), 24);
    EXPECT_EQ(window.View().CodeText().FontSize(), CodeFullscreen::FontSize());
    EXPECT_TRUE(window.View().Viewport().Contains(PointOfCharacter(window.CodeInput(), 170)));

    // Leaves fullscreen: the pinched font belongs to the fullscreen editor, and the window returns
    // to its default font with the sideways scroll undone.
    Tap("Fullscreen");
    EXPECT_EQ(window.View().CodeText().FontSize(), DEFAULT_CODE_FONT);
    EXPECT_EQ(window.CodeInput().GetRect().AnchoredPosition().x, 0);
}

TEST_F(PhoneEditor, AboveTheGamesKeyboardTheHeaderMovesToTheThumbs) {
    // In place of the game's own keyboard.
    Scene().GetInChildren<CodeKeyboardHost>()->Owner().Destroy();
    Step();
    // Registers itself while it lives, so that leaving the test early through a failed assertion
    // also unregisters it. It reports being in use but no height, so the header cannot be moving
    // merely because something covers the screen.
    struct Host final : IKeyboardHost {
        Host() { Register(); }
        ~Host() { Unregister(); }
        bool IsInUse() const override { return true; }
        int ShownHeightPx() const override { return 0; }
        void SetActiveTarget(IKeyboardTarget& target) override { active = &target; }
        // Lets go only of the target that is active, so a late call from an earlier target cannot
        // drop the one that replaced it.
        void ClearActiveTarget(const IKeyboardTarget& target) override {
            active = active == &target ? nullptr : active;
        }
        IKeyboardTarget* active = nullptr;
    } host;
    CodeWindow& window = Open("main", "");
    Edit(window, "‸");
    EXPECT_EQ(host.active, window.KeyboardTarget());
    // Upright, Run is in the lower half, within reach of the thumbs; sideways it goes to the upper
    // half.
    EXPECT_LT(PointOf("Run").y, ScreenSize().y / 2);
    Rotate();
    EXPECT_GT(PointOf("Run").y, ScreenSize().y / 2);
    Tap("Fullscreen");
    // Leaving fullscreen ends the editing, so the keyboard must no longer hold the window's
    // target.
    EXPECT_EQ(host.active, nullptr);
}

} // namespace
} // namespace qeld
