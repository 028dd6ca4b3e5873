// Selecting code by touch: the handles, the menu and its actions.

#include "core/options/option_holder.h"
#include "editor/editor_game.h"
#include "editor/field/code_input_field.h"
#include "editor/find/search_box.h"
#include "editor/selection/selection_action_bar.h"
#include "editor/selection/selection_handle.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/events/raycast.h"
#include "engine/device/device.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/tooltip/tooltip_panel.h"

namespace qeld {
namespace {

class TouchSelectionOnPhone : public PhoneEditor {
protected:
    SelectionActionBar& Menu() { return *Scene().GetInChildren<SelectionActionBar>(); }
    SelectionHandle& Handle(std::string_view name) {
        return *Scene().FindDescendant(name)->Get<SelectionHandle>();
    }

    // Pins the documentation card of the window's first word from its selection menu.
    Tooltip& PinDocsOf(CodeWindow& window) {
        Edit(window, "‸" + engine::ToUtf8(window.Text()));
        HoldOn(window, 2);
        Tap("Docs");
        Wait(1);
        return *workspace->overlays.tooltip;
    }

    // Holds a finger on the character until the word is selected, and lifts it.
    void HoldOn(CodeWindow& window, int character) {
        Hold(PointOfCharacter(window.CodeInput(), character), 1);
        Step(3);
    }
};

TEST_F(TouchSelectionOnPhone, HoldingAWordSelectsItWithHandlesAndTheMenuOpensAfterTheLift) {
    CodeWindow& window = Open("main", "harvest()\nmove(North)");
    Edit(window, "‸harvest()\nmove(North)");
    const engine::Vec2 point = PointOfCharacter(window.CodeInput(), 12);
    PointerDown(point);
    Wait(1);
    EXPECT_EQ(window.CodeInput().SelectedPlainText(), u"move");
    EXPECT_FALSE(Menu().IsOpen());
    PointerUp();
    Step(3);
    EXPECT_TRUE(Handle("SelectionStartHandle").IsShown());
    EXPECT_TRUE(Handle("SelectionEndHandle").IsShown());
    EXPECT_LT(Handle("SelectionStartHandle").Bounds().max.x, Handle("SelectionEndHandle").Bounds().min.x + 1);
    ASSERT_TRUE(Menu().IsOpen());
    SaveScreenshot("selection_phone");
    const engine::Rect bar = Menu().GetRect().WorldRect();
    EXPECT_GE(bar.min.y, Window::CurrentKeyboardPx());

    Tap("Copy");
    Step(2);
    EXPECT_EQ(runtime->device.services.Clipboard(), u"move");
    EXPECT_FALSE(Menu().IsOpen());
}

// Below the last line is the end of the text: a tap puts the caret there, and a hold there offers the caret's
// menu, so that a paste lands after the last line's end.
TEST_F(TouchSelectionOnPhone, ATapOrAHoldBelowTheLastLineTakesTheEndOfTheText) {
    CodeWindow& window = Open("main", "harvest()\nmove(North)");
    Edit(window, "‸harvest()\nmove(North)");
    const float lineHeight =
        PointOfCharacter(window.CodeInput(), 0).y - PointOfCharacter(window.CodeInput(), 10).y;
    const engine::Vec2 below = PointOfCharacter(window.CodeInput(), 12) - engine::Vec2(0, 2 * lineHeight);
    Tap(below);
    Wait(0.5f);
    EXPECT_EQ(window.CodeInput().StringPosition(), 21);

    Edit(window, "‸harvest()\nmove(North)");
    runtime->device.services.SetClipboard(u"\nharvest()");
    Hold(below, 1);
    Step(3);
    EXPECT_FALSE(window.CodeInput().HasSelection()) << "no word is held there";
    ASSERT_TRUE(Menu().IsOpen());
    Tap("Paste");
    Step(2);
    EXPECT_EQ(window.Text(), u"harvest()\nmove(North)\nharvest()");
}

TEST_F(TouchSelectionOnPhone, ASlideFromCopyToCutCutsOnly) {
    CodeWindow& window = Open("main", "harvest()");
    Edit(window, "‸harvest()");
    HoldOn(window, 2);
    ASSERT_TRUE(Menu().IsOpen());
    PointerDown(PointOf("Copy"));
    Step(2);
    PointerMove(PointOf("Cut"));
    Step(2);
    PointerUp();
    Step(2);
    EXPECT_EQ(window.Text(), u"()");
    EXPECT_EQ(runtime->device.services.Clipboard(), u"harvest");
}

TEST_F(TouchSelectionOnPhone, WithTheOptionOffNoMenuOpensButDocs) {
    OptionHolder::SetOptionForTheRun("Selection menu", std::string("off"));
    CodeWindow& window = Open("main", "crops = 3\nharvest()");
    Edit(window, "‸crops = 3\nharvest()");
    HoldOn(window, 2);
    EXPECT_TRUE(Handle("SelectionStartHandle").IsShown());
    EXPECT_FALSE(Menu().IsOpen());
    HoldOn(window, 12);
    EXPECT_TRUE(Menu().IsOpen());
    EXPECT_TRUE(FindReachable("Docs"));
    EXPECT_FALSE(FindReachable("Copy"));
}

// The handle in each platform's look, at a line from y 100 to 130: Android drops below it, iOS knobs above
// the start and below the end on a bar over the line.
TEST_F(TouchSelectionOnPhone, EachLookPlacesItsKnobWhereThatPlatformDoes) {
    using Look = SelectionHandle::Look;
    SelectionHandle& handle = Handle("SelectionStartHandle");
    const engine::Vec2 top(200, 130);
    const engine::Vec2 bottom(200, 100);
    const auto part = [&](std::string_view name) { return handle.Owner().FindDescendant(name); };
    struct Case {
        Look look;
        bool start;
        bool knobAbove;
        bool knobLeft;
    };
    for (const Case& c : {Case{Look::Android, true, false, true}, Case{Look::Android, false, false, false},
                          Case{Look::Ios, true, true, false}, Case{Look::Ios, false, false, false}}) {
        handle.Show(c.look, c.start, top, bottom, engine::Color::WHITE);
        const engine::Vec2 knob = engine::RectOf(*part("Knob"))->WorldRect().Center();
        EXPECT_EQ(knob.y > top.y, c.knobAbove) << static_cast<int>(c.look) << c.start;
        EXPECT_EQ(knob.y < bottom.y, !c.knobAbove) << static_cast<int>(c.look) << c.start;
        if (c.look == Look::Android)
            EXPECT_EQ(knob.x < bottom.x, c.knobLeft);
        else
            EXPECT_NEAR(knob.x, bottom.x, 0.01);
        EXPECT_EQ(part("Stem")->IsActive(), c.look == Look::Ios);
        EXPECT_EQ(part("Corner")->IsActive(), c.look == Look::Android);
    }
    EXPECT_EQ(SelectionHandle::PlatformLook(), Look::Android) << "the phone here plays an Android device";
}

// A card in front of the text that covers a handle's drop hides it; one beside the drop takes the presses
// inside it from the handle's larger touch area.
TEST_F(TouchSelectionOnPhone, AHandleYieldsToACardInFrontOfIt) {
    SelectionHandle& handle = Handle("SelectionEndHandle");
    const auto show = [&](engine::Rect card) {
        handle.Show(SelectionHandle::Look::Android, false, {200, 130}, {200, 100}, engine::Color::WHITE,
                    card);
    };
    show({});
    const engine::Rect drawn = handle.Bounds();
    const engine::Rect touch = engine::RectOf(*handle.Owner().FindDescendant("TouchArea"))->WorldRect();
    ASSERT_GT(touch.max.x, drawn.max.x + 4);
    const auto pressesHandle = [&](engine::Vec2 point) {
        engine::Object* hit = engine::Raycast(point);
        return hit && hit->GetInParents<SelectionHandle>() == &handle;
    };
    const engine::Vec2 beside((drawn.max.x + touch.max.x) / 2, drawn.Center().y);
    EXPECT_TRUE(pressesHandle(beside));

    show({{drawn.max.x + 1, touch.min.y - 50}, {touch.max.x + 50, touch.max.y + 50}});
    EXPECT_TRUE(handle.IsShown());
    EXPECT_FALSE(pressesHandle(beside));
    EXPECT_TRUE(pressesHandle(drawn.Center()));

    show({{drawn.Center().x, touch.min.y - 50}, {touch.max.x + 50, touch.max.y + 50}});
    EXPECT_FALSE(handle.IsShown());
}

// A word of a pinned documentation card is held and copied by touch alone: the card stays through the hold,
// a handle's drag and the menu, and a tap beside it closes it.
TEST_F(TouchSelectionOnPhone, AWordOfAPinnedCardIsHeldDraggedAndCopied) {
    CodeWindow& window = Open("main", "harvest()");
    Tooltip& tooltip = PinDocsOf(window);
    ASSERT_TRUE(tooltip.Panel().IsVisible() && tooltip.Stays());
    CodeInputField* card = tooltip.Panel().container.Owner().GetInChildren<CodeInputField>();
    ASSERT_NE(card, nullptr);
    // A word of the card's second line, away from the code's own handles over its first.
    const float belowHandles = Handle("SelectionEndHandle").Bounds().min.y - 10;
    int held = 0;
    while (PointOfCharacter(*card, held).y > belowHandles)
        ++held;
    Hold(PointOfCharacter(*card, held + 2), 1);
    Step(3);
    ASSERT_TRUE(tooltip.Panel().IsVisible());
    const std::u16string word = card->SelectedPlainText();
    EXPECT_FALSE(word.empty());
    EXPECT_TRUE(Handle("SelectionEndHandle").IsShown());
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_TRUE(FindReachable("Copy"));
    SaveScreenshot("selection_in_card_phone");

    const engine::Vec2 knob = Handle("SelectionEndHandle").Bounds().Center();
    Drag(knob, {PointOfCharacter(*card, held + 14).x - knob.x, 0});
    Step(3);
    ASSERT_TRUE(tooltip.Panel().IsVisible());
    const std::u16string longer = card->SelectedPlainText();
    EXPECT_GT(longer.size(), word.size());
    ASSERT_TRUE(Menu().IsOpen());
    Tap("Copy");
    Step(2);
    EXPECT_EQ(runtime->device.services.Clipboard(), longer);
    EXPECT_TRUE(tooltip.Panel().IsVisible());

    Tap(engine::Vec2(ScreenSize().x / 2, ScreenSize().y * 0.97f));
    Step(3);
    EXPECT_FALSE(tooltip.Panel().IsVisible());
}

// The card pinned below a word lies in front of the code's handles, which reach over its first line: a handle
// that it would cover hides, and a hold on that line selects in the card.
TEST_F(TouchSelectionOnPhone, APinnedCardTakesHoldsOnItsFirstLineFromTheCodesHandles) {
    CodeWindow& window = Open("main", "harvest()");
    Tooltip& tooltip = PinDocsOf(window);
    ASSERT_TRUE(tooltip.Panel().IsVisible() && tooltip.Stays());
    CodeInputField& card = *tooltip.Panel().container.Owner().GetInChildren<CodeInputField>();
    SaveScreenshot("pinned_card_over_handles_phone");
    for (std::string_view name : {"SelectionStartHandle", "SelectionEndHandle"})
        EXPECT_FALSE(Handle(name).IsShown() &&
                     Handle(name).Bounds().Overlaps(tooltip.Panel().container.WorldRect()))
            << name;
    const engine::Rect handle =
        engine::RectOf(*Handle("SelectionEndHandle").Owner().FindDescendant("TouchArea"))->WorldRect();
    // The title's characters, past its mark-up.
    int under = static_cast<int>(card.Text().find(u"harvest"));
    const int end = under + 7;
    while (under < end && !handle.Contains(PointOfCharacter(card, under)))
        ++under;
    ASSERT_LT(under, end) << "the handle no longer lies over the card's first line";

    Hold(PointOfCharacter(card, under), 1);
    Step(3);
    ASSERT_TRUE(tooltip.Panel().IsVisible());
    ASSERT_EQ(tooltip.Panel().container.Owner().GetInChildren<CodeInputField>(), &card);
    EXPECT_EQ(card.SelectedPlainText(), u"harvest");
}

// Search from the code edited fullscreen leaves fullscreen, and the match stands in sight above the find
// box and the keyboard.
TEST_F(TouchSelectionOnPhone, ASearchedWordStaysInSightAboveTheFindBox) {
    std::string code;
    for (int line = 0; line < 14; ++line)
        code += "move(North)\n";
    code += "harvest()";
    CodeWindow& window = Open("main", code, {0.06f, 0.9f});
    Edit(window, "‸" + code);
    const int word = static_cast<int>(code.size()) - 7;
    HoldOn(window, word);
    ASSERT_TRUE(Menu().IsOpen());
    Tap("Search");
    Wait(1);
    SaveScreenshot("search_from_fullscreen_phone");
    EXPECT_TRUE(ShowsText("1 / 1"));
    const engine::Rect box = SearchBox::Of(*workspace)->GetRect().WorldRect();
    const std::optional<engine::Rect> match = window.View().CharacterScreenRect(word);
    ASSERT_TRUE(match);
    EXPECT_GE(match->min.y, box.max.y);
    EXPECT_LE(match->max.y, ScreenSize().y);
}

// A tap on a window's name edits the name, which it selects whole: no handles and no menu come up, neither
// for the name nor for a word held in the code before.
TEST_F(TouchSelectionOnPhone, ATapOnTheNameBringsNeitherHandlesNorTheMenu) {
    CodeWindow& window = Open("main", "harvest()");
    const auto nothingShown = [&](std::string_view after) {
        EXPECT_TRUE(window.fileNameText->IsFocused()) << after;
        EXPECT_FALSE(Menu().IsOpen()) << after;
        for (std::string_view name : {"SelectionStartHandle", "SelectionEndHandle"})
            EXPECT_FALSE(Handle(name).IsShown()) << name << " " << after;
    };
    Tap(*window.fileNameText);
    Wait(1);
    ASSERT_TRUE(window.IsEditFullscreen());
    EXPECT_EQ(window.fileNameText->SelectedPlainText(), u"main");
    SaveScreenshot("name_tapped_phone");
    nothingShown("a tap on the name");

    Edit(window, "‸harvest()");
    HoldOn(window, 2);
    ASSERT_TRUE(Menu().IsOpen());
    Tap(*window.fileNameText);
    Wait(1);
    nothingShown("a word held, then a tap on the name");
}

} // namespace
} // namespace qeld
