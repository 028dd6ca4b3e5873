/*
 * Checks the code examples that run inside the pages of the docs. Example builds the text of a
 * page, the fixture's Write shows it, and the tests then tap, hover and wait before they look at
 * the output, the picture and UISim. Examples run in UISim, apart from the player's MainSim, and
 * one at a time, so starting one ends another.
 */
#include "docs/docs_game.h"
#include "docs/elements/output_text.h"
#include "docs/example/code_example.h"
#include "docs/example/example_picture.h"
#include "editor/explain/code_error_display.h"
#include "editor/window/code_window.h"
#include "workspace/errors/error_message.h"
#include "workspace/hud/inventory/item_ui.h"

namespace qeld {
namespace {

// Never ends by itself, so an example that runs it stops only from outside.
constexpr std::string_view ENDLESS = "while True:\n\tmove(North)";

// The settings are the inside of a JSON object, without its braces. Doubled braces print as single
// ones in fmt, so the text begins with {{codeexample { and ends with }}. The setup comes last here
// but stands before the code on the page.
std::string Example(std::string_view settings, std::string_view code, std::string_view setup = {}) {
    return fmt::format("{{{{codeexample {{{}}}\n#SETUP\n{}\n#CODE\n{}\n}}}}\n", settings, setup, code);
}

// The example must have an OutputText below it, since the pointers are followed unchecked.
std::string OutputOf(const CodeExample& example) {
    return engine::ToUtf8(
        example.Owner().GetInChildren<OutputText>()->Owner().GetInChildren<CodeInputField>()->Text());
}

TEST_F(PhoneDocs, AnExampleRunsOnAFarmOfItsOwn) {
    Write(Example(
        R"("show_output": true, "items": [{"item": "no such item", "n": 1}, {"item": "wood", "n": 7}])",
        "quick_print(get_pos_x(), num_items(Items.Wood))", "move(East)\nquick_print(99)"));
    const CodeExample& example = *All<CodeExample>().at(0);
    const engine::RectTransform& picture = All<ExamplePicture>().at(0)->GetRect();
    // The picture stays folded at height zero until the example runs.
    EXPECT_EQ(picture.Size().y, 0);

    Tap("RunExample");
    WaitUntil([&] { return !OutputOf(example).empty() && !example.IsExecuting(); });
    // The 1 is the x position after the setup's move, and the 7 is the wood from the settings. The
    // setup's own 99 doesn't show, and the unknown item is passed over.
    EXPECT_EQ(OutputOf(example), "1 7");
    EXPECT_NEAR(picture.Size().y, picture.Size().x * 300 / 500, 0.01f);
    EXPECT_EQ(All<ItemUI>().at(0)->countText.Text(), u"7");
    // Neither the output nor the items may reach the player's own game.
    EXPECT_TRUE(MainSim::Inst()->GetLogger().GetOutputString().empty());
    EXPECT_TRUE(MainSim::Inst()->GetInventory().IsEmpty());
}

TEST_F(PhoneDocs, ExamplesTakeTurnsAndEndWithTheirPage) {
    Write(Example("", ENDLESS) + Example("", ENDLESS));
    const std::vector<CodeExample*> examples = All<CodeExample>();
    const auto press = [&](int index) {
        Tap(examples[index]->ExecuteButton()->Owner());
        Wait(0.5f);
    };

    press(0);
    EXPECT_TRUE(examples[0]->IsExecuting());
    press(1);
    // Starting the second example stops the first and folds its picture; pressing the button of a
    // running one only stops it.
    EXPECT_FALSE(examples[0]->IsExecuting());
    EXPECT_EQ(All<ExamplePicture>()[0]->GetRect().Size().y, 0);
    EXPECT_TRUE(examples[1]->IsExecuting());
    press(1);
    EXPECT_FALSE(UISim::Inst()->IsExecuting());

    // Starts it once more, so that a program is running when the page is left.
    press(1);
    docs->LoadDoc("elsewhere");
    Step(2);
    EXPECT_FALSE(UISim::Inst()->GetInventory());
}

TEST_F(DesktopDocs, TheFirstExampleInViewPlaysByItselfAndAnotherUnderThePointer) {
    const std::string autoplay = Example(R"("autoplay": true, "show_image": false)", ENDLESS);
    Write(autoplay + autoplay);
    const std::vector<CodeExample*> examples = All<CodeExample>();
    // Both ask to play, but exactly one may. They have no button, so the pointer is what moves the
    // run to the other.
    EXPECT_NE(examples[0]->IsExecuting(), examples[1]->IsExecuting());
    EXPECT_FALSE(examples[0]->ExecuteButton());

    Hover(*examples[1]);
    EXPECT_FALSE(examples[0]->IsExecuting());
    EXPECT_TRUE(examples[1]->IsExecuting());
}

TEST_F(PhoneDocs, AnExampleThatDoesNotParseShowsWhyAndRunsNothing) {
    Write(Example("", "while"));
    Tap("RunExample");
    Wait(0.5f);
    EXPECT_TRUE(All<CodeWindow>().at(0)->HasError());
    // No inventory means that no simulation was started.
    EXPECT_FALSE(UISim::Inst()->GetInventory());
}

// The phone's screen is narrower than an error's box, and the picture unfolds right under the code.
TEST_F(PhoneDocs, AnExamplesErrorStandsOverItsPictureAndInsideThePage) {
    Write(Example(R"("world_size": {"x": 1, "y": 1}, "show_output": true)", "do_a_flip()\nharvets()"));
    Tap("RunExample");
    const CodeExample& example = *All<CodeExample>().at(0);
    const ErrorMessage& box = All<CodeWindow>().at(0)->Owner().Get<CodeErrorDisplay>()->Box();
    // The box has bounds only once it is shown; the further second lets the layout settle before
    // it is measured.
    WaitUntil([&] { return box.BoxBounds().has_value(); });
    Wait(1);
    SaveScreenshot("docs_example_error_phone");

    const engine::Rect bounds = *box.BoxBounds();
    const engine::Rect page = example.GetRect().WorldRect();
    EXPECT_GE(bounds.min.x, page.min.x - 0.5f);
    EXPECT_LE(bounds.max.x, page.max.x + 0.5f);
    const engine::Object& picture = All<ExamplePicture>().at(0)->Owner();
    // Sibling positions can only be compared under the same parent; the higher one stands over the
    // other.
    ASSERT_EQ(box.Owner().Parent(), picture.Parent());
    EXPECT_GT(box.Owner().SiblingIndex(), picture.SiblingIndex());
}

// Sideways, the page is low: an example near its bottom edge unfolds its farm out of sight.
TEST_F(PhoneDocs, ATurnedPhoneScrollsAnUnfoldingFarmIntoView) {
    Rotate();
    Wait(1);
    std::string text;
    // Enough paragraphs to push the example below the first screenful.
    for (int line = 0; line < 40; ++line)
        text += fmt::format("Line {} of the text above the example.\n\n", line);
    Write(text + Example("", ENDLESS) + "\nThe end.\n");
    engine::RectTransform& button = *All<CodeExample>().at(0)->ExecuteButton();
    // Adding the difference between the two lower edges brings the button level with the view's
    // bottom, and two more button heights lift it clear of it.
    const engine::RectTransform& view = Scroller().Viewport();
    // The example's button stands just above the bottom of the page.
    Scroller().SetContentPosition(
        Scroller().ContentPosition() +
        engine::Vec2(0, view.WorldRect().min.y - button.WorldRect().min.y + 2 * button.WorldRect().Size().y));
    Wait(0.5f);
    // Had the scrolling missed, the tap below would not reach the button.
    ASSERT_TRUE(view.WorldRect().Overlaps(button.WorldRect()));

    Tap(button.Owner());
    Wait(1);
    SaveScreenshot("docs_example_unfolds_sideways");
    // The button that stops it stays whole, over most of the farm.
    const engine::Rect page = view.WorldRect();
    const engine::Rect picture = All<ExamplePicture>().at(0)->GetRect().WorldRect();
    EXPECT_GT(picture.Size().y, 0);
    EXPECT_GT(picture.Intersection(page).Height(), 0.9f * picture.Height());
    // The union equals the page only if the button lies wholly inside it.
    EXPECT_EQ(page.Union(button.WorldRect()), page);
}

} // namespace
} // namespace qeld
