/*
 * Checks the title's news from its rules up to its windows. The plain tests feed hand-made
 * metadata, shelves and rectangles to the news functions, which decide what opens, what the index
 * lists and where a window goes. The DesktopNews tests drive a launched game through taps, links
 * and restarts, and read the outcome from the workspace's open windows. State passes between
 * launches through the saved layout and the pages already seen, so the order of Play, Quit and
 * Launch matters in them.
 */
#include "driver/game_test.h"
#include "engine/base/files/json.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "menus/menu.h"
#include "menus/news/news_pages.h"
#include "menus/news/title_window.h"
#include "menus/news/title_workspace.h"
#include "platform/platform_manager.h"
#include "saves/files/save_game.h"
#include "workspace/window/window.h"

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::FileSystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Builds the metadata a page needs to count as news: Page("2024-04-01") has that file name and the
// path "2024-04-01.md". The extra text is a meta tag and goes through the real parser, so the
// tests cover its attributes as a page would write them.
Metadata Page(std::string name, std::string type = {}, std::string extra = {}) {
    Metadata page{{"fileName", engine::ToUtf16(name)}, {"filePath", engine::ToUtf16(name + ".md")}};
    if (!type.empty())
        page["newsType"] = engine::ToUtf16(type);
    if (!extra.empty())
        ProcessMetadata(engine::ToUtf16(extra), &page);
    return page;
}

// Copies the names out at once. The pointers lead into the caller's vector and would dangle after
// a later push_back moved its pages.
std::vector<std::string> Names(const std::vector<const Metadata*>& pages) {
    std::vector<std::string> names;
    for (const Metadata* page : pages)
        names.push_back(news::Value(*page, news::FILE_NAME));
    return names;
}

TEST(News, AFirstStartOpensOnlyPinnedNewsAndLaterStartsTheNewestUnseenOnce) {
    std::vector<Metadata> pages{Page("2024-04-01"), Page("2024-05-01", "update"), Page("welcome", "pinned")};
    std::set<std::string, std::less<>> seen;
    // The last argument marks a first start. Pages that are not pinned stay closed then but are
    // still entered in the seen set, so a new player is not shown old news at the next start.
    EXPECT_THAT(Names(news::ToOpen(pages, seen, true)), ElementsAre("welcome"));
    EXPECT_TRUE(seen.contains("2024-05-01"));
    // The update notes are the newest, and seen; the older page is not the newest.
    EXPECT_THAT(Names(news::ToOpen(pages, seen, false)), IsEmpty());
    pages.push_back(Page("2024-06-01"));
    // This call both opens the page and records it as seen, which is why the same call right after
    // it gives nothing.
    EXPECT_THAT(Names(news::ToOpen(pages, seen, false)), ElementsAre("2024-06-01"));
    EXPECT_THAT(Names(news::ToOpen(pages, seen, false)), IsEmpty());
    // Without its name or path a page is not news.
    std::vector<Metadata> broken{Metadata{{"newsType", u"pinned"}}};
    EXPECT_THAT(Names(news::ToOpen(broken, seen, false)), IsEmpty());
}

TEST(News, TheIndexListsThePagesNewestFirstByTheirBestTitle) {
    const std::vector<Metadata> pages{Page("2024-01-01", "", "<meta titlebar=Old>"),
                                      Page("2024-03-01", "", "<meta title=\"New things\" titlebar=Bar>"),
                                      Page("2024-02-01")};
    // The input order is January, March, February, so the order here comes from sorting. A page is
    // listed by its title, else its titlebar, else its file name: March has both and shows "New
    // things", February has neither and shows its date.
    EXPECT_EQ(news::IndexPage(pages, u"Latest news"),
              u"<meta windowType=side windowWidth=460 windowHeight=400>\n# Latest news\n"
              u"[New things](2024-03-01.md)\n[2024-02-01](2024-02-01.md)\n[Old](2024-01-01.md)\n");
}

TEST(News, AClosedPageOpensItsFollowUpButNeverItself) {
    const std::vector<Metadata> pages{Page("a", "", "<meta openOnClose=b.md>"), Page("b"),
                                      Page("c", "", "<meta openOnClose=c.md>")};
    // The result points into the given pages, so addresses are compared. Page c names itself as
    // its follow-up and gets null; otherwise closing it would open it again each time.
    EXPECT_EQ(news::FollowUp(pages, pages[0], "a.md"), &pages[1]);
    EXPECT_EQ(news::FollowUp(pages, pages[1], "b.md"), nullptr);
    EXPECT_EQ(news::FollowUp(pages, pages[2], "c.md"), nullptr);
}

TEST(News, ALanguageWithoutNewsReadsTheEnglishFolder) {
    // A shelf is three functions over folders and files, which lets a test stand in for the disk.
    // Here only the English folder exists, and notes.txt must drop out because it is no .md page.
    const news::Shelf shelf{
        .exists = [](const std::string& folder) { return folder == "news/EN"; },
        .files = [](const std::string&) { return std::vector<std::string>{"2024-01-01.md", "notes.txt"}; },
        .read = [](const std::string&) { return std::u16string(u"<meta newsType=update title=Hi>\n# Hi"); }};
    const news::Scan scan = news::FindAll(shelf, "DE");
    EXPECT_EQ(scan.language, "EN");
    ASSERT_EQ(scan.pages.size(), 1);
    EXPECT_EQ(news::Value(scan.pages[0], news::FILE_PATH), "2024-01-01.md");
    EXPECT_EQ(news::Value(scan.pages[0], news::NEWS_TYPE), "update");
    // With no folder at all, the scan must end before it lists or reads, as this shelf has no
    // function for either.
    const news::Shelf none{.exists = [](const std::string&) { return false; }, .files = {}, .read = {}};
    EXPECT_THAT(news::FindAll(none, "EN").pages, IsEmpty());
}

TEST(News, ATranslationLacksAPageThatShowsInEnglish) {
    const std::map<std::string, std::vector<std::string>> folders{
        {"news/DE", {"2024-01-01.md"}}, {"news/EN", {"2024-01-01.md", "2024-02-01.md"}}};
    const news::Shelf shelf{
        .exists = [&](const std::string& folder) { return folders.contains(folder); },
        .files = [&](const std::string& folder) { return folders.at(folder); },
        .read = [](const std::string& path) { return engine::ToUtf16("<meta title=" + path + ">"); }};
    // The reader gives each page its own path as title, so the titles show which folder a page was
    // read from. The January page exists in both and comes from DE; the February page is filled in
    // from EN.
    const news::Scan scan = news::FindAll(shelf, "DE");
    EXPECT_EQ(scan.language, "DE");
    ASSERT_EQ(scan.pages.size(), 2);
    EXPECT_EQ(news::Value(scan.pages[0], news::TITLE), "news/DE/2024-01-01.md");
    EXPECT_EQ(news::Value(scan.pages[1], news::TITLE), "news/EN/2024-02-01.md");
    EXPECT_EQ(news::FolderOf(scan, "2024-02-01.md"), "news/EN");
    EXPECT_EQ(news::FolderOf(scan, "2024-01-01.md"), "news/DE");
    // A name that is no scanned page, such as the index, belongs to the folder of the scan's
    // language.
    EXPECT_EQ(news::FolderOf(scan, "index"), "news/DE");
}

TEST(News, WindowsOpenByTheirTypeAndSize) {
    const engine::Vec2 room(1600, 900);
    const auto place = [&](const char* meta) { return news::NewWindowPlace(Page("p", "", meta), room); };
    EXPECT_EQ(place("<meta windowType=Maximized>").size, engine::Vec2(1500, 800));
    // Offsets run from the top left with y negative downwards: 1330 is 270 short of the right
    // edge, and -730 is 170 above the bottom of a room 900 high.
    EXPECT_EQ(place("<meta windowType=corner>").topLeft, engine::Vec2(1330, -730));
    // Each size is judged alone: the width of 500 is taken, while the negative height gives way to
    // the default of 750. A width that is no number falls back in the same way.
    EXPECT_EQ(place("<meta windowType=side windowWidth=500 windowHeight=-3>").size, engine::Vec2(500, 750));
    EXPECT_EQ(place("<meta windowWidth=wide>").size, engine::Vec2(1150, 750));
    const news::Placement pinned = news::PinnedPlace(
        Page("p", "pinned", "<meta windowWidth=400 windowHeight=300 windowX=-20 windowY=20>"));
    // For a pinned page, windowX and windowY place the bottom right corner. The left edge is thus
    // -20 - 400 = -420 and the top 20 + 300 = 320.
    EXPECT_EQ(pinned.topLeft, engine::Vec2(-420, 320));
}

TEST(News, AWindowNearlyOffTheScreenComesBackWithItsTopBandInView) {
    const engine::Rect container{{0, 0}, {1000, 800}};
    // The result is the shift to apply, with y pointing up. The window's top is at 10 and the band
    // is 30, so it rises by 20. In the next case the left edge at 990 must come back to 970, which
    // leaves 30 in view.
    EXPECT_EQ(news::KeepInView(container, {{100, -290}, {400, 10}}, 30), engine::Vec2(0, 20));
    EXPECT_EQ(news::KeepInView(container, {{990, 100}, {1300, 400}}, 30), engine::Vec2(-20, 0));
    // Both axes can need a shift: the right edge goes from 10 to 30, and the top from 900 down to
    // the container's 800.
    EXPECT_EQ(news::KeepInView(container, {{-500, 500}, {10, 900}}, 30), engine::Vec2(20, -100));
    EXPECT_EQ(news::KeepInView(container, {{100, 100}, {400, 400}}, 30), engine::Vec2(0));
}

// Before the platform starts and after it went, the shipped news read as none.
TEST(News, TheShippedShelfWithoutAPlatformIsEmpty) {
    ASSERT_EQ(PlatformManager::Handler(), nullptr);
    const news::Shelf shelf = TitleWorkspace::ShippedNews();
    EXPECT_FALSE(shelf.exists("News/EN"));
    EXPECT_THAT(shelf.files("News/EN"), IsEmpty());
    EXPECT_THAT(shelf.read("News/EN/welcome.md"), IsEmpty());
}

TEST(News, TheTitleLayoutReadsWhatItWroteAndRefusesWhatIsNoLayout) {
    const TitleSave save{.dockedFiles = {{"b", "a"}},
                         .minimizedFiles = {"a"},
                         .openFilePositions = {{"a", {10, -20}}},
                         .openFileSizes = {{"a", {300, 200}}},
                         .openTitlePages = {{"a", "2024-01-01.md"}},
                         .windowHistory = {"a", "news_index"}};
    EXPECT_EQ(TitleSave::Parse(save.ToJson()), save);
    EXPECT_EQ(TitleSave::Parse("{}"), TitleSave{});
    // Besides cut-off text, valid JSON of the wrong shape must throw too: an array at the top, or
    // a string where the history's list belongs. An empty object is no error and gives the default
    // layout.
    for (const char* broken :
         {"", "{\"openTitlePages\":[{\"key\":\"a\"", "garbage", "[1]", R"({"windowHistory":"a"})"})
        EXPECT_THROW(TitleSave::Parse(broken), engine::JsonError) << broken;
}

class DesktopNews : public GameTest {
protected:
    DesktopNews() : GameTest(DeviceProfile::Desktop()) {}
    // Dereferences the lookup unchecked, so it may be called only after Launch, and only on a
    // device whose title has a workspace.
    TitleWorkspace& News() { return *Scene().GetInChildren<TitleWorkspace>(); }
    std::vector<std::string> OpenPages() {
        std::vector<std::string> pages;
        for (const TitleWindow* window : News().ContentsOf<TitleWindow>())
            pages.push_back(window->OpenPage());
        return pages;
    }
};

TEST_F(DesktopNews, OpensNewNewsOnceAndBringsTheWindowsBackAfterARestart) {
    Launch();
    Wait(0.5f);
    EXPECT_TRUE(FindReachable("NewsButton"));
    EXPECT_THAT(OpenPages(), IsEmpty());
    // Only a player who has a farm is owed the news.
    Tap("Play");
    Wait(0.5f);
    Quit();
    Launch();
    Wait(0.5f);
    ASSERT_THAT(OpenPages(), ElementsAre("2026-12-01.md"));
    SaveScreenshot("news_on_the_title");
    Window& window = *News().OpenWindows()[0];
    // Throws the window far off the screen before the layout is saved, so that the restart has to
    // pull it back.
    window.GetRect().SetAnchoredPosition({5000, -5000});
    Tap("NewsButton");
    EXPECT_THAT(OpenPages(), ElementsAre("2026-12-01.md", "index"));
    Quit();
    Launch();
    Wait(0.5f);
    // The news page was seen at the last launch, so it stands here once, restored from the layout
    // and not opened a second time.
    EXPECT_THAT(OpenPages(), ElementsAre("2026-12-01.md", "index"));
    const engine::Rect shown = News().OpenWindows()[0]->GetRect().WorldRect();
    const engine::Rect screen = News().container.WorldRect();
    EXPECT_LE(shown.max.y, screen.max.y);
    EXPECT_LE(shown.min.x, screen.max.x);
    EXPECT_TRUE(ShowsText("Settings, news and a roomier title"));
    EXPECT_TRUE(Scene().GetInChildren<Menu>()->IsTitlePageShowing());
    Tap("Options");
    EXPECT_FALSE(Scene().GetInChildren<Menu>()->IsTitlePageShowing());
}

// After a restart the news that the player has not read opens, and the index with it: both beside Play, the
// logo, the buttons, the code and the version, so that Play is one click away.
TEST_F(DesktopNews, OpensBesideTheTitlesButtons) {
    Launch();
    Tap("Play");
    Wait(0.5f);
    Quit();
    Launch();
    Wait(0.5f);
    Tap("NewsButton");
    Wait(0.5f);
    SaveScreenshot("news_beside_the_title");
    ASSERT_THAT(OpenPages(), ElementsAre("2026-12-01.md", "index"));
    EXPECT_TRUE(FindReachable("Play") && FindReachable("Quit"));
    for (const char* control : {"Play", "Quit", "Logo", "CodeWindowRoom", "VersionLabel"}) {
        const engine::Rect rect = engine::RectOf(*Scene().FindDescendant(control))->WorldRect();
        for (const Window* window : News().OpenWindows())
            EXPECT_FALSE(window->GetRect().WorldRect().Overlaps(rect))
                << window->windowName << " over " << control;
    }
}

// The index, each page that a link of it opens and the index again, each opened as the news button and the
// links open them: every new window leaves the title bars of those already open in reach.
TEST_F(DesktopNews, EachNewWindowLeavesTheOthersTitleBarsInReach) {
    Launch();
    Wait(0.5f);
    // Follows a link as a click in the first index window would. An ASSERT in a lambda leaves only
    // the lambda, hence the ASSERT_NO_FATAL_FAILURE around each call, which ends the test itself.
    const auto link = [&](std::string_view page) {
        const std::vector<TitleWindow*> shown = News().ContentsOf<TitleWindow>();
        const auto index = std::ranges::find(shown, std::string("index"), &TitleWindow::OpenPage);
        ASSERT_NE(index, shown.end());
        (*index)->LinkCalled(page);
    };
    Tap("NewsButton");
    ASSERT_NO_FATAL_FAILURE(link("2026-11-20.md"));
    Tap("NewsButton");
    ASSERT_NO_FATAL_FAILURE(link("2026-12-01.md"));
    Tap("NewsButton");
    Wait(0.5f);
    SaveScreenshot("news_each_clear_of_the_title_bars");
    // Each tap of the news button adds another index, and each link opens a window of its own, so
    // five windows compete for room.
    ASSERT_THAT(OpenPages(), ElementsAre("index", "2026-11-20.md", "index", "2026-12-01.md", "index"));
    for (const Window* window : News().OpenWindows()) {
        const engine::Rect bar = window->HeaderWorldRect();
        // Probes near both ends and in the middle of the bar: on one 400 wide, at 16, 160 and 384.
        // The workspace must name this very window at each point, so no other may lie over it
        // there.
        for (const float along : {0.04f, 0.4f, 0.96f}) {
            const engine::Vec2 point(bar.min.x + bar.Width() * along, bar.Center().y);
            EXPECT_EQ(News().GetOpenWindow(point), window)
                << window->windowName << "'s title bar is covered at " << along << ".";
        }
    }
}

// The index, the pages its links open and the index again: each bar names what its window holds.
TEST_F(DesktopNews, EveryWindowsBarNamesItsPage) {
    Launch();
    Wait(0.5f);
    Tap("NewsButton");
    News().ContentsOf<TitleWindow>()[0]->LinkCalled("2026-11-20.md");
    Wait(0.5f);
    std::vector<std::u16string> titles;
    for (const Window* window : News().OpenWindows()) {
        const engine::Object* title = window->Owner().FindDescendant("Title");
        ASSERT_NE(title, nullptr) << window->windowName;
        // A hidden label would still hold its text, so the bar must also be showing.
        EXPECT_TRUE(title->IsActiveInHierarchy()) << window->windowName;
        titles.push_back(title->Get<engine::Label>()->Text());
    }
    EXPECT_THAT(titles, UnorderedElementsAre(u"Latest news", u"Welcome"));
}

TEST(News, AWindowOverTheTitleMovesIntoTheWidestFreeColumn) {
    const engine::Rect room{{0, 0}, {1280, 800}};
    const engine::Rect middle{{380, 0}, {900, 800}};
    const engine::Rect corner{{970, 0}, {1270, 120}};
    const std::vector<engine::Rect> controls{middle, corner};
    const engine::Vec2 least(260, 160);
    const auto clear = [&](const engine::Rect& window, std::span<const engine::Rect> others = {}) {
        // The smallest size is 260 by 160 and the gap 10. Left of the middle controls, 0 to 380
        // leaves a column from 10 to 370. The title's controls and the windows already open are
        // passed apart.
        return news::ClearOfTheTitle(room, window, least, 10, controls, others);
    };
    // Clear already: it stays.
    EXPECT_EQ(clear({{20, 300}, {300, 700}}), engine::Rect({20, 300}, {300, 700}));
    // Over the corner's controls: into the column at the left, narrowed to it, its top where it was.
    EXPECT_EQ(clear({{900, 20}, {1260, 560}}), engine::Rect({10, 20}, {370, 560}));
    // Below a window that is there already, where there is room.
    const engine::Rect index{{10, 390}, {370, 790}};
    // The index's bottom is at 390, so the new top is 380 after the gap. The height of 370 still
    // fits above the room's lower edge and is kept.
    EXPECT_EQ(clear({{400, 420}, {760, 790}}, std::span(&index, 1)), engine::Rect({10, 10}, {370, 380}));
    // No column is wide enough for its smallest size.
    const std::vector<engine::Rect> crowded{{{100, 0}, {1200, 800}}};
    // The strips beside the controls are 100 and 80 wide, both under 260, so there is no place to
    // give and the result is empty.
    EXPECT_FALSE(news::ClearOfTheTitle(room, {{400, 0}, {700, 400}}, least, 10, crowded, {}));
}

TEST_F(DesktopNews, AnUnreadableLayoutIsLoggedOnceAndWrittenAnew) {
    for (const char* broken : {"{\"openTitlePages\":[{\"key\":", "garbage"}) {
        // The file must be there before Launch, which reads it, and is parsed again only after
        // Quit has written the new one. Taking the errors also clears them, so the second round
        // counts its own.
        data.Write("Saves/Title.json", broken);
        Launch();
        EXPECT_TRUE(FindReachable("Play")) << broken;
        EXPECT_EQ(log.TakeErrors().size(), 1) << broken;
        Quit();
        EXPECT_NO_THROW(TitleSave::Parse(FileSystem::ReadText(data.path / "Saves/Title.json"))) << broken;
    }
}

TEST(News, PhonesAndTabletsShowNoNews) {
    for (const char* device : {"phone", "tablet"}) {
        GameDriver game(*DeviceProfile::Named(device));
        game.Launch();
        game.Wait(0.5f);
        EXPECT_FALSE(game.FindReachable("NewsButton")) << device;
        // The workspace itself is absent, not just its button hidden, so code shared with these
        // devices has to allow for null.
        EXPECT_EQ(game.Scene().GetInChildren<TitleWorkspace>(), nullptr) << device;
    }
}

} // namespace
} // namespace qeld
