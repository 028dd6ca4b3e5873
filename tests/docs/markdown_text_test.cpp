/*
 * Works on documentation pages as they are shown in a running game. Tests write markdown into the
 * open page, act on it with taps, drags, hovering or a search, and then check which page is open
 * or what the labels hold. FieldText returns text with its markup, which is why link colours and
 * search marks can be checked in it.
 */
#include "content/catalogue/resource_manager.h"
#include "docs/docs_game.h"
#include "docs/elements/decorations.h"
#include "docs/elements/picture.h"
#include "engine/canvas/draw/image.h"
#include "platform/display_metrics.h"
#include "ui/theme/theme_manager.h"
#include "workspace/hud/inventory/inventory.h"

namespace qeld {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST_F(PhoneDocs, OnlyATapFollowsALink) {
    Write("[Hold me](held) or [Drag me](dragged) or [Tap me](tapped)");
    // The three links have different targets, so the open page tells which gesture followed a
    // link.
    Hold(PointOfWord(u"Hold"), 1);
    Drag(PointOfWord(u"Drag"), {0, 60});
    EXPECT_EQ(docs->OpenDoc(), "docs/home.md");
    Wait(1);
    Tap(PointOfWord(u"Tap"));
    EXPECT_EQ(docs->OpenDoc(), "tapped");

    Write("[![Run|80x80](Icons/Run)](pictured)");
    Tap("Picture");
    EXPECT_EQ(docs->OpenDoc(), "pictured");
}

TEST_F(PhoneDocs, AFingerFindsALinkWithinHalfATouchTargetOfItsLine) {
    const auto millimetres = [](float mm) {
        // Millimetres become pixels through the screen's density: at 254 dots per inch, 5 mm are 5
        // / 25.4 * 254 = 50 pixels. World y grows upwards, so subtracting this puts the tap below
        // the link's line.
        return engine::Vec2(0, mm / DisplayMetrics::MM_PER_INCH * DisplayMetrics::Dpi());
    };
    Write("[Near](near)\nwords\nmore words\neven more words");
    Tap(PointOfWord(u"Near") - millimetres(5));
    EXPECT_EQ(docs->OpenDoc(), "docs/home.md");
    Tap(PointOfWord(u"Near") - millimetres(3.2f));
    EXPECT_EQ(docs->OpenDoc(), "near");
}

TEST_F(DesktopDocs, AHoveredLinkChangesColourAndSurvivesASearch) {
    const std::string hoverColor = ColorTheme::ToColorString(ThemeManager::Theme()->docs.linkHover);
    Write("[First](a)\n---\n[Second](b)");
    const std::string atRest = FieldText(0);
    Hover(PointOfWord(u"First"));
    EXPECT_THAT(FieldText(0), HasSubstr(hoverColor));

    EXPECT_EQ(docs->UpdateSearch(u"rst", 0), 1);
    // The first link is no longer hovered when the search is cleared, so its text must come back
    // exactly as it was at rest, without hover colour or search mark.
    Hover(PointOfWord(u"Second"));
    docs->UpdateSearch(u"", -1);
    EXPECT_EQ(FieldText(0), atRest);
    Tap(PointOfWord(u"Second"));
    EXPECT_EQ(docs->OpenDoc(), "b");
}

TEST_F(DesktopDocs, ASearchCountsOnFromOneTextToTheNextAndReplacesTheLastOne) {
    const std::string current = ColorTheme::ToColorString(ThemeManager::Theme()->ui.searchMatchCurrent);
    Write("hay and Hay\n---\n`hay`");
    const std::string code = FieldText(1);
    // Matches are counted from 0 through all the texts, whatever their case: hay and Hay in the
    // first text are 0 and 1, so number 2 is the one in the code.
    EXPECT_EQ(docs->UpdateSearch(u"hay", 2), 3);
    EXPECT_THAT(FieldText(0), Not(HasSubstr(current)));
    EXPECT_THAT(FieldText(1), HasSubstr(current));

    EXPECT_EQ(docs->UpdateSearch(u"and", 0), 1);
    EXPECT_THAT(FieldText(0), HasSubstr(current));
    EXPECT_EQ(FieldText(1), code);
}

TEST_F(DesktopDocs, ColumnsFollowTheWidthAndKeepTheirSearchMarks) {
    Write("<columns>\na\nb\n\nc\nd\ne\nf\ng\n</columns>");
    ASSERT_EQ(Page().TextFields().size(), 2);
    // Blank lines are dropped, and the seven entries fill the columns one after the other, four
    // and then three. In the narrow window below, the first column takes all seven, with the mark
    // on g, and the second stays as an empty label.
    EXPECT_EQ(FieldText(0), "a\nb\nc\nd");
    EXPECT_EQ(FieldText(1), "e\nf\ng");

    docs->UpdateSearch(u"g", -1);
    Window& window = *docs->Owner().Get<Window>();
    window.ExitFullscreen();
    window.playerSetSize.x = 400;
    window.UpdateSize();
    Step(3);
    EXPECT_THAT(FieldText(0), testing::StartsWith("a\nb\nc\nd\ne\nf\n<mark"));
    EXPECT_EQ(FieldText(1), "");
}

TEST_F(PhoneDocs, ASpoilerCoversItsLinksUntilItIsTapped) {
    Write("<spoiler=Hint>[Answer](answer)\n{{output}}</spoiler>");
    // The first tap only uncovers, and it does so for all sections of the spoiler at once, the
    // output block included. The second tap reaches the link.
    Tap(PointOfWord(u"Answer"));
    EXPECT_EQ(docs->OpenDoc(), "docs/home.md");
    EXPECT_TRUE(All<SpoilerWarning>().empty());
    Tap(PointOfWord(u"Answer"));
    EXPECT_EQ(docs->OpenDoc(), "answer");
}

TEST_F(PhoneDocs, PicturesLoadFromThePagesFolderAndShrinkToFit) {
    Page().basePath = "Sprites";
    Write("![Wide|4000x1000](../ItemTextures/hay.png)![Lost](lost.png)");
    const std::vector<ImageLoader*> pictures = All<ImageLoader>();
    WaitUntil([&] { return std::ranges::none_of(pictures, &ImageLoader::IsLoading); });
    Step();

    EXPECT_TRUE(pictures[0]->Owner().Get<engine::RawImage>());
    const float pageWidth = Page().GetRect().Size().x;
    EXPECT_FLOAT_EQ(pictures[0]->GetRect().Size().x, pageWidth);
    // The picture asks for 4000 by 1000, so at the page's width its height must be a quarter of
    // that width.
    EXPECT_FLOAT_EQ(pictures[0]->GetRect().Size().y, pageWidth / 4);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("not found 'Sprites/lost.png'")));
}

TEST_F(PhoneDocs, ItemBlocksShowCostsAndAreEmptyForWhatTheyDoNotKnow) {
    Write("{{itemblock cost unlock loops}}{{itemblock}}{{itemblock cost object}}{{itemblock cost object "
          "nothing}}"
          "{{itemblock tooltip}}{{ output }}The end");
    const ItemBlock cost = MainSim::Inst()->GetUnlockCost(*ResourceManager::GetUnlock("loops"));
    // Each of the five item blocks makes an inventory, even with missing or unknown arguments, but
    // only the first one has an item to show.
    EXPECT_EQ(All<Inventory>().size(), 5);
    ASSERT_EQ(All<ItemUI>().size(), 1);
    EXPECT_TRUE(All<Inventory>()[0]->GetItemUI(cost.ItemIds().at(0)));
    EXPECT_TRUE(ShowsText("The end"));
}

} // namespace
} // namespace qeld
