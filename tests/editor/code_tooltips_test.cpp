/*
 * Rests the pointer on words, or selects them by touch, and checks which documentation page or
 * value the tooltip offers. ShownDocs reads the page from the workspace's one tooltip, so a test
 * can tell a hidden tooltip from a wrong one. Waits on either side of the delay show that a
 * tooltip comes neither too early nor not at all.
 */
#include "core/options/option_holder.h"
#include "editor/editor_game.h"
#include "editor/explain/code_tooltips.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/tooltip/tooltip_panel.h"

namespace qeld {
namespace {

// The page that the visible tooltip leads to; none without a tooltip.
std::optional<std::string> ShownDocs(const Workspace& workspace) {
    Tooltip& tooltip = *workspace.overlays.tooltip;
    // The info is read just while the panel is visible.
    return tooltip.Panel().IsVisible() ? std::optional(tooltip.Info()->docs) : std::nullopt;
}

TEST_F(TabletEditor, RestingOnAWordShowsItsDocumentationOrItsValue) {
    CodeWindow& window = Open("main", "text = 'a`b' + 'c'\nwhile True:\n\tharvest()");
    // Index 35 is the "v" of harvest: the first line takes 0 to 18 with its line feed, the second
    // 19 to 30, and the word starts at 32 behind a tab.
    Hover(PointOfCharacter(window.CodeInput(), 35));
    Wait(0.3f);
    EXPECT_EQ(ShownDocs(*workspace), std::nullopt);
    Wait(0.7f);
    SaveScreenshot("editor_tooltip_tablet");
    EXPECT_EQ(ShownDocs(*workspace), "functions/harvest");
    // Index 4 is the space after "text", and leaving the word hides the tooltip within a step.
    Hover(PointOfCharacter(window.CodeInput(), 4));
    Step();
    EXPECT_EQ(ShownDocs(*workspace), std::nullopt);

    Run(window);
    // The name has no such value until the first line has run. The backtick in it must show as it
    // is and not open a code span.
    WaitUntil([] { return MainSim::Inst()->EvaluateName(u"text") == u"a`bc"; });
    Hover(PointOfCharacter(window.CodeInput(), 1));
    Wait(1);
    SaveScreenshot("editor_value_tablet");
    EXPECT_TRUE(ShowsText("a`bc"));

    // A name whose value prints as the name itself says nothing new: it keeps its documentation.
    Hover(PointOfCharacter(window.CodeInput(), 35));
    Wait(1);
    EXPECT_EQ(ShownDocs(*workspace), "functions/harvest");
}

// A desktop's code windows are small beside its interface: a word's card stays narrower than its window,
// and hangs below the word's line.
TEST_F(DesktopEditor, AWordsCardLeavesItsCodeInSight) {
    CodeWindow& window = Open("main", "while True:\n\tharvest()\n\tmove(North)");
    // Index 13 is the "h" of harvest, behind eleven characters, a line feed and a tab.
    const engine::Rect word = *window.CodeInput().CharacterScreenRect(13);
    Hover(word.Center());
    Wait(1);
    SaveScreenshot("editor_tooltip_desktop");
    ASSERT_EQ(ShownDocs(*workspace), "functions/harvest");
    const TooltipPanel& card = workspace->overlays.tooltip->Panel();
    EXPECT_LT(card.ScreenSize().x, workspace->OpenWindows().front()->GetRect().WorldRect().Width());
    // Screen y grows upwards, so the card's top must not rise above the word's lower edge.
    EXPECT_LE(card.container.WorldRect().max.y, word.min.y);
}

TEST_F(TabletEditor, ACompletionRowExplainsItsWord) {
    Edit(Open("main", ""), "‸");
    Type("harv");
    // The typed "harv" also finds words that contain it further in.
    Hover("can_harvest");
    Wait(0.5f);
    EXPECT_EQ(ShownDocs(*workspace), "functions/can_harvest");
}

TEST_F(PhoneEditor, ASelectedWordIsExplainedAtOnceOrOnRequest) {
    CodeWindow& window = Open("main", "");
    CodeTooltips& tooltips = *window.Owner().GetInChildren<CodeTooltips>();
    // Part of a word is enough: the page is that of the whole word, harvest. By default the
    // tooltip waits for a request.
    Edit(window, "«harv»est()\nmove(North)");
    Wait(0.6f);
    EXPECT_EQ(ShownDocs(*workspace), std::nullopt);
    EXPECT_TRUE(tooltips.OffersDocs());
    tooltips.ShowDocsForSelection();
    Wait(0.2f);
    EXPECT_EQ(ShownDocs(*workspace), "functions/harvest");

    OptionHolder::SetOptionForTheRun("Documentation on select", "tooltip");
    // Moving on to a bare caret closes the tooltip without any wait.
    Edit(window, "harvest()\nmove(North)‸");
    EXPECT_EQ(ShownDocs(*workspace), std::nullopt);
    Tap(PointOfCharacter(window.CodeInput(), 11));
    // The second tap in quick succession selects the word "move", and with the option set that
    // alone brings up its page.
    Tap(PointOfCharacter(window.CodeInput(), 11));
    Wait(0.7f);
    SaveScreenshot("editor_tooltip_phone");
    EXPECT_EQ(ShownDocs(*workspace), "functions/move");
}

} // namespace
} // namespace qeld
