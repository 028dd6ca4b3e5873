#include "core/localization/localizer.h"
#include "docs/docs_game.h"
#include "docs/window/page_source.h"
#include "editor/explain/code_tooltips.h"
#include "editor/window/code_window.h"
#include "engine/base/text/format.h"
#include "engine/canvas/draw/label.h"
#include "engine/device/device.h"
#include "workspace/hud/warning_icon.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"

namespace qeld {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST_F(PhoneDocs, BackReturnsToWhereThePageWasLeft) {
    EXPECT_FALSE(FindReachable("Back"));
    Rotate();
    Step(5);
    Drag(Scroller(), {0, 150}, 30);
    Wait(3);
    const float place = Scroller().ContentPosition().y;
    ASSERT_GT(place, 50);

    docs->LinkCalled("docs/getting_started.md");
    Step();
    EXPECT_EQ(Scroller().ContentPosition().y, 0);
    Tap("Back");
    Step(3);
    EXPECT_EQ(docs->OpenDoc(), HOME_DOC);
    EXPECT_NEAR(Scroller().ContentPosition().y, place, 1);

    docs->LinkCalled("docs/getting_started.md");
    Step();
    Tap("Home");
    EXPECT_EQ(docs->OpenDoc(), HOME_DOC);
}

// Folded, the window shows only its header, which names the page that it holds, and the page it goes to. The
// name reads over the page's buttons, which a folded page has no use for, so that a header as narrow as the
// placements fold it still says which page it holds.
TEST_F(PhoneDocs, AFoldedPageNamesItsPage) {
    Window& window = *docs->Owner().Get<Window>();
    const engine::Object& title = *window.Owner().FindDescendant("Title");
    const auto named = [&] { return title.GetInChildren<engine::Label>()->Text(); };
    EXPECT_FALSE(title.IsActiveInHierarchy());
    docs->LinkCalled("docs/getting_started.md");
    window.SetMinimized(true);
    Step();
    EXPECT_TRUE(title.IsActiveInHierarchy());
    EXPECT_EQ(named(), u"Getting started");
    docs->GoBack();
    EXPECT_EQ(named(), u"Farm handbook");
    docs->LinkCalled("docs/getting_started.md");
    // As narrow as its buttons allow, it shows the start of the name and an ellipsis, short of the buttons.
    window.minimizedSize.x = window.LeastHeaderWidth();
    window.UpdateSize();
    Step(2);
    SaveScreenshot("docs_folded_as_narrow_as_its_buttons_allow");
    engine::Label& label = *title.GetInChildren<engine::Label>();
    EXPECT_TRUE(label.ShownText().starts_with(u"Getting st")) << engine::ToUtf8(label.ShownText());
    EXPECT_TRUE(label.ShownText().ends_with(u"\u2026")) << engine::ToUtf8(label.ShownText());
    EXPECT_EQ(named(), u"Getting started");
    EXPECT_LE(label.GetRect().WorldRect().max.x, engine::RectOf(*window.minimizeButton)->WorldRect().min.x);
    // Narrowed further, as a turn to the upright phone leaves it, with room for the name about as wide as one
    // of its buttons, the insets give way to letters.
    const float button = engine::RectOf(*window.minimizeButton)->WorldRect().Width();
    const float worldPerUnit = window.GetRect().WorldRect().Width() / window.GetRect().Size().x;
    window.minimizedSize.x -= (window.titleBar->WorldRect().Width() - 1.15f * button) / worldPerUnit;
    window.UpdateSize();
    Step(2);
    SaveScreenshot("docs_folded_narrower_than_its_buttons_allow");
    EXPECT_TRUE(label.ShownText().starts_with(u"Ge")) << engine::ToUtf8(label.ShownText());
    EXPECT_TRUE(label.ShownText().ends_with(u"\u2026"));
    EXPECT_LE(label.GetRect().WorldRect().max.x, engine::RectOf(*window.minimizeButton)->WorldRect().min.x);
    // A tap where its home button stands open leaves the page as it is.
    Tap(*window.Owner().FindDescendant("Home"));
    EXPECT_EQ(docs->OpenDoc(), "docs/getting_started.md");
    EXPECT_TRUE(window.IsMinimized());

    window.SetMinimized(false);
    Step();
    EXPECT_FALSE(title.IsActiveInHierarchy());
    Tap(*window.Owner().FindDescendant("Back"));
    EXPECT_EQ(docs->OpenDoc(), HOME_DOC);
    EXPECT_EQ(PageHeading(u"Some words\n## <b>Loops</b> and *more*  \r\ntext"), u"Loops and more");
    EXPECT_EQ(PageHeading(u"no heading"), u"");
}

TEST_F(PhoneDocs, TheHistoryKeepsTheLatestPagesAndNoReloads) {
    const int limit = DocsWindow::MAX_HISTORY_SIZE;
    for (int page = 0; page <= limit + 1; ++page) {
        docs->LoadDoc(std::to_string(page));
        docs->LoadDoc(std::to_string(page));
    }
    for (int page = limit; page >= 1; --page) {
        docs->GoBack();
        ASSERT_EQ(docs->OpenDoc(), std::to_string(page));
    }
    Step();
    EXPECT_FALSE(FindReachable("Back"));
}

TEST_F(PhoneDocs, APageThatThePhoneHidesGivesTheHomePage) {
    docs->LoadDoc("docs/backup.md");
    EXPECT_EQ(docs->OpenDoc(), HOME_DOC);
}

TEST_F(DesktopDocs, LinksOpenOnlyTheWebAndTheDataFolder) {
    for (const char* link : {"https://example.org/a", "persistent_data_path/Saves",
                             "persistent_data_path/../x", "persistent_data_path//etc", "https_x.sh"})
        docs->LinkCalled(link);
    EXPECT_THAT(services.opened,
                testing::ElementsAre("https://example.org/a", (data.path / "Saves").string()));
    EXPECT_EQ(PageText("../builtins.py", *MainSim::Inst()), u"");
}

TEST_F(DesktopDocs, AFullscreenPageKeepsItsLinesToAReadableMeasure) {
    Window& page = workspace->OpenAndGoTo("docs/home.md");
    Wait(1);
    ASSERT_TRUE(page.IsFullscreen());
    SaveScreenshot("docs_desktop_fullscreen_page");
    // Of the page that is fullscreen, not of the handbook that it sent back to the workspace.
    const engine::Rect shown = page.Content<DocsWindow>()->OpenMarkdownText()->GetRect().WorldRect();
    const engine::Rect screen{engine::Vec2(0), ScreenSize()};
    // About 80 characters of body text, set in the middle of the screen.
    EXPECT_LE(
        shown.Width(),
        40 * MarkdownText::BODY_FONT_SIZE * page.GetRect().WorldRect().Width() / page.GetRect().Size().x + 1);
    EXPECT_NEAR(shown.Center().x, screen.Center().x, ScreenSize().x * 0.02f);
}

TEST_F(PhoneDocs, TheTreeLinkOpensTheResearchScreenAndNeverClosesIt) {
    docs->LinkCalled("tech_tree");
    docs->LinkCalled("tech_tree");
    EXPECT_TRUE(IsOpen(workspace->overlays.researchMenu));
    EXPECT_EQ(docs->OpenDoc(), HOME_DOC);
}

TEST_F(PhoneDocs, ABuiltPageOpensWithItsResearch) {
    const auto page = [](std::string_view doc) { return engine::ToUtf8(PageText(doc, *MainSim::Inst())); };
    const std::string tooltip = engine::ToUtf8(*Localizer::LocalizeUnstyled("code_tooltip_while"));
    const std::string description = tooltip.substr(0, tooltip.find('\n'));
    EXPECT_THAT(page("functions/while"), Not(HasSubstr(description)));
    EXPECT_THAT(page("functions/while"), HasSubstr("itemblock cost unlock loops"));

    MainSim::Inst()->SetupSim({"loops", "plant"}, {}, false);
    EXPECT_THAT(page("functions/while"), testing::StartsWith("# `while`\n\n" + description));
    EXPECT_THAT(page("functions/while"), HasSubstr("(docs/unlocks/loops.md)"));
    // A function's page is headed by its signature, and its example runs.
    EXPECT_THAT(page("functions/plant"), testing::StartsWith("# `plant(entity)`\n\n"));
    EXPECT_THAT(page("functions/harvest"), testing::StartsWith("# `harvest()`\n\n"));
    EXPECT_THAT(page("functions/harvest"), HasSubstr("{{codeexample {}\n#CODE\nharvest()\n}}"));
    EXPECT_THAT(page("functions/plant"), Not(HasSubstr("```")));
    for (const char* unknown :
         {"items/nothing", "objects/nothing", "grounds/nothing", "unlocks/nothing", "docs/nothing.md"})
        EXPECT_EQ(page(unknown), "") << unknown;
}

TEST_F(PhoneDocs, AnOpenPageUnlocksOnTheWayBackFromTheResearchScreen) {
    docs->LoadDoc("functions/while");
    const std::string locked = FieldText(0);
    docs->LinkCalled("tech_tree");
    MainSim::Inst()->SetupSim({"loops"}, {}, false);
    workspace->overlays.researchMenu->Close();
    Step(2);
    EXPECT_NE(FieldText(0), locked);
}

TEST_F(PhoneDocs, AHeldSelectionScrollsThePageAtItsEdge) {
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "A line of words\n";
    Write(text);
    PointerDown(PointOfWord(u"line"));
    Wait(1);
    const engine::Rect view = Scroller().Viewport().WorldRect();
    PointerMove({view.Center().x, view.min.y + 2});
    Wait(1);
    PointerUp();
    const float place = Scroller().ContentPosition().y;
    EXPECT_GT(place, 100);
    Wait(1);
    EXPECT_EQ(Scroller().ContentPosition().y, place);
}

// A tap away from the selected words, on the farm, lets them go with their menu, as in any text view.
TEST_F(PhoneDocs, ATapOnTheFarmDropsASelectionAndItsMenu) {
    Write("Run `harvest()` again and again.");
    PointerDown(PointOfWord(u"again"));
    Wait(1);
    PointerUp();
    Wait(0.5f);
    CodeInputField& field = Page().TextFields()[0]->Field();
    ASSERT_TRUE(field.HasVisibleSelection());
    ASSERT_TRUE(FindReachable("Copy"));
    Tap(FarmDrawnRect().Center());
    Wait(0.5f);
    SaveScreenshot("page_selection_dropped_phone");
    EXPECT_FALSE(field.HasVisibleSelection());
    EXPECT_FALSE(FindReachable("Copy"));
}

TEST_F(PhoneDocs, AHeldWordOffersItsDocumentation) {
    Write("Run `harvest()` again and again.");
    PointerDown(PointOfWord(u"harvest"));
    Wait(1);
    PointerUp();
    Wait(0.5f);
    Tap("Docs");
    Wait(0.5f);
    SaveScreenshot("page_word_docs_phone");
    Tooltip& tooltip = *workspace->overlays.tooltip;
    ASSERT_TRUE(tooltip.Panel().IsVisible());
    EXPECT_EQ(tooltip.Info()->docs, "functions/harvest");

    // Prose that names nothing documented offers no documentation.
    CodeInputField& field = Page().TextFields()[0]->Field();
    CodeTooltips& words = *field.TextComponent().Owner().Get<CodeTooltips>();
    EXPECT_TRUE(words.OffersDocs());
    const int again = static_cast<int>(field.Text().find(u"again"));
    field.SelectStringRange(TextSpan{again, 5});
    EXPECT_FALSE(words.OffersDocs());
}

TEST_F(PhoneDocs, AWarningRaisesTheIconWhichLeadsToTheLiveOutput) {
    docs->Owner().Get<Window>()->Close();
    MainSim::Inst()->SetupSim({"plant", "carrots"}, {}, false);
    CodeWindow& code =
        *workspace->OpenCodeWindow("main", u"plant(Entities.Carrot)", {})->Content<CodeWindow>();
    const WarningIcon& icon = *Scene().GetInChildren<WarningIcon>();
    EXPECT_FALSE(FindReachable("WarningIcon"));

    code.StartExecution(false);
    WaitUntil([&] { return icon.IsUp(); });
    Wait(1);
    Tap("WarningIcon");
    Wait(1);
    EXPECT_EQ(workspace->ContentsOf<DocsWindow>().at(0)->OpenDoc(), OUTPUT_DOC);
    EXPECT_EQ(icon.GetRect().LocalScale().x, 0);

    Logger& output = MainSim::Inst()->GetLogger();
    output.Log(u"A fresh line");
    Step();
    EXPECT_TRUE(ShowsText("A fresh line"));
    output.Clear();
    Step();
    EXPECT_FALSE(ShowsText("A fresh line"));
}

} // namespace
} // namespace qeld

namespace qeld {
namespace {

// A mouse takes the text cursor over the page's words, but not over a link among them.
TEST_F(DesktopDocs, TheTextBeamLiesOverAPageAndALinkSplitsItsLine) {
    Write("Plant the seeds [in rows](docs/getting_started.md) and wait for them.");
    Step(2);
    const engine::Device& device = *engine::Device::Inst();
    const auto beamAt = [&](std::u16string_view word) {
        const engine::Vec2 point = PointOfWord(word);
        engine::DisplayRequest display = device.display;
        display.cursor = {};
        const engine::Vec2 size(device.ScreenSize());
        return display.ShowsTextBeamAt({point.x / size.x, 1 - point.y / size.y});
    };
    EXPECT_TRUE(beamAt(u"Plant"));
    EXPECT_TRUE(beamAt(u"wait"));
    EXPECT_FALSE(beamAt(u"rows")) << "a link keeps the pointer's own shape";
}

} // namespace
} // namespace qeld
