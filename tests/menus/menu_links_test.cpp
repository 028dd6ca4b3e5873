#include "driver/game_test.h"
#include "menus/title/menu_links.h"

namespace qeld {
namespace {

TEST(MenuLinks, TheFeedbackFormFollowsTheLanguageAndTheStoreLimit) {
    MenuLinks links{.formUrl = "https://example.org/form",
                    .simplifiedChineseFormUrl = "https://example.org/zh"};
    EXPECT_EQ(links.FeedbackFormFor("EN"), "https://example.org/form");
    EXPECT_EQ(links.FeedbackFormFor("ZH"), "https://example.org/zh");
    links.simplifiedChineseFormUrl.clear();
    EXPECT_EQ(links.FeedbackFormFor("ZH"), "https://example.org/form");
    links.limitToSteamAppId = 4;
    EXPECT_EQ(links.FeedbackFormFor("EN"), "");
}

// The game ships with no community to join, so the phone's title shows no button for it and quitting opens
// no form.
TEST(MenuLinks, NoAddressNoButton) {
    const MenuLinks shipped = MenuLinks::Load();
    EXPECT_EQ(shipped.communityInvitation, "");
    GameDriver game(engine::DeviceProfile::Phone());
    game.Launch();
    EXPECT_FALSE(game.runtime->world.Root().FindDescendant("Community"));
    game.Quit();
    EXPECT_TRUE(game.services.opened.empty());
}

} // namespace
} // namespace qeld
