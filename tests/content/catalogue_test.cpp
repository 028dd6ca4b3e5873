/*
 * Checks the game's content tables and the rules that read them. Some tests load the real tables
 * with one deliberate mistake and read the complaint, and others walk the loaded assets for
 * missing texts or for a research that cannot be paid for. The tests of the key index and some of
 * the asset tests build small objects in memory instead, so they do not depend on the shipped
 * content. Where prices or drops matter, a simulated farm does the buying and harvesting.
 */
#include "content/catalogue/build_number.h"
#include "content/catalogue/catalogue.h"
#include "content/catalogue/key_index.h"
#include "content/content_farm.h"
#include "core/localization/localizer.h"

#include <fmt/core.h>

namespace qeld {
namespace {

// Loads the game's tables with the first `from` in one of them changed, and returns the complaint.
std::string ComplaintAbout(std::string_view table, std::string_view from, std::string_view to) {
    // A loader that changes one table is handed to the catalogue, which reads its tables through
    // it. If `from` does not occur in the table, replace throws std::out_of_range. That is not
    // caught here, so an outdated case fails instead of testing an unchanged table.
    try {
        const Catalogue catalogue([&](std::string_view name) {
            std::string text = engine::Assets::ReadText(fmt::format("Content/{}.json", name));
            if (name == table)
                text.replace(text.find(from), from.size(), to);
            // The name passed to the parser is the source of the "items.json" at the start of a
            // complaint, which the test below compares.
            return engine::JsonView::Parse(text, fmt::format("{}.json", name));
        });
    } catch (const engine::JsonError& error) {
        return error.what();
    }
    // Means that the changed table was accepted. It does not start with a file name, so the case
    // fails.
    return "none";
}

TEST(Catalogue, NamesTheFileAndFieldOfAMistake) {
    // Only the first occurrence is replaced, so each `from` has to hit the intended entry first.
    // Some rows break a link between entries: renaming the item water to rain leaves something
    // that still needs an entry named 'water'.
    const struct {
        const char *table, *from, *to, *complaint;
    } CASES[]{
        {"items", "\"trackStats\"", "\"trackStat\"", "trackStat is not a known field"},
        {"items", "\"itemName\": \"water\"", "\"itemName\": \"rain\"", "needs an entry named 'water'"},
        {"entities", "Crops/carrot", "Crops/parsnip", "meshes[0] names no model"},
        {"entities", "\"Cactus\"", "\"Succulent\"", "className is no entity class"},
        {"entities", "\"Crops/cactus_3\",", "", "meshes must list at least 20"},
        {"entities", "{\"hay\":", "{\"straw\":", "cost.straw is no item"},
        {"entities", "\"loam\"", "\"lome\"", "placeableOn names no ground"},
        {"grounds", "\"maxHardness\": 1,", "\"maxHardness\": 0,", "maxHardness must be at least 1"},
        {"grounds", "\"DigDirt\"", "\"Thud\"", "digSound is not one of"},
        {"hats", "\"hatName\": \"cap\"", "\"hatName\": \"straw_hat\"", "repeats the name"},
        {"unlocks", "\"parentUnlock\": \"grass\"", "\"parentUnlock\": \"speed\"",
         "parentUnlock leads round in a circle"},
        {"unlocks", "\"can_harvest\"", "\"speed\"", "unlocks would set this research back"},
        {"unlocks", "\"swap\"", "\"move\"", "has no research that grants 'swap'"},
        {"leaderboards", "\"pretendedFeatureChunks\": [1]", "\"pretendedFeatureChunks\": []",
         "pretendedFeatureChunks must have"},
        {"ground_features", "\"periodHorizontal\": 5", "\"periodHorizontal\": 0",
         "periodHorizontal must be at least 1"},
    };
    for (const auto& [table, from, to, expected] : CASES) {
        const std::string complaint = ComplaintAbout(table, from, to);
        EXPECT_TRUE(complaint.starts_with(fmt::format("{}.json", table))) << complaint;
        EXPECT_NE(complaint.find(expected), std::string::npos) << complaint;
    }
}

TEST(Catalogue, HasWordsForEverything) {
    std::vector<std::string> keys;
    const auto addDescriptions = [&](auto assets) {
        for (const auto* asset : assets)
            keys.push_back(asset->description);
    };
    addDescriptions(ResourceManager::GetAllItems());
    addDescriptions(ResourceManager::GetAllEntitites());
    addDescriptions(ResourceManager::GetAllGrounds());
    addDescriptions(ResourceManager::GetAllUnlocks());
    // A research without several levels has no second text to check. The key "loops" fills its
    // place, which is harmless because it is itself the name of a research and so is checked
    // anyway.
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
        keys.insert(keys.end(),
                    {research->unlockName, research->IsMultiUnlock() ? research->multiUnlockDescr : "loops"});
    for (const HatSO* hat : ResourceManager::GetAllHats())
        keys.push_back("hat_descr_" + hat->hatName);
    for (const LeaderboardSO* board : ResourceManager::GetAllLeaderboards())
        keys.push_back("lb_descr_" + board->leaderboardName);
    for (const std::string& key : keys)
        EXPECT_TRUE(Localizer::LocalizeExact(key)) << key;

    // Having a text is not enough, since its gaps must be filled too. The growing time and the
    // names of the grounds have to appear in the finished description.
    const std::string rice = engine::ToUtf8(ResourceManager::GetEntity("rice")->GetDescription());
    EXPECT_NE(rice.find("5.6 to 8.4 seconds"), std::string::npos) << rice;
    EXPECT_NE(rice.find("`Grounds.Clay` or `Grounds.Rice_Terrace`"), std::string::npos) << rice;
}

// An item can be had once its name is unlocked, which is how the tree marks each item's first source.
TEST(ResearchTree, EveryLevelIsPayableWithItemsThatCanBeHadByThen) {
    TestFarm game({.seed = 1});
    // std::exchange hands back the old value and sets the flag to false for the coming pass. The
    // loop therefore goes on as long as a pass buys something and stops after the first that buys
    // nothing.
    for (bool boughtAny = true; std::exchange(boughtAny, false);) {
        // Stock is reset before each pass: 1e12 of an item whose name is unlocked, none of the
        // others. A price in an item that is still locked therefore blocks the purchase, and a
        // circle of such prices shows as a level below the maximum.
        for (const ItemSO* item : ResourceManager::GetAllItems())
            game.farm.items.SetNumber(item->itemId, game.farm.IsUnlocked(item->itemName) ? 1e12 : 0);
        // The purchase must stand to the left of ||. On the right it would be skipped for the rest
        // of the pass once one had succeeded.
        for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
            boughtAny = game.farm.UnlockOrUpgrade(*research, true) || boughtAny;
    }
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
        EXPECT_EQ(game.farm.NumUnlocked(*research), research->maxUnlockLevel) << research->unlockName;
    EXPECT_EQ(game.grid.WorldSize().x, 32);
    EXPECT_EQ(game.farm.MaxDrones(), 32);
}

TEST(ResearchTree, StartsWithWhatAFewHarvestsCanBuy) {
    TestFarm game({.seed = 1});
    game.Advance(Duration::FromSeconds(1));
    // Five harvests must pay for the loops. The program started below needs them for its `while
    // True`, so the purchase is an ASSERT.
    for (int press = 0; press < 5; ++press)
        game.Run("harvest()");
    ASSERT_TRUE(game.farm.UnlockOrUpgrade(*ResourceManager::GetUnlock("loops"), true));
    game.Start("while True:\n    harvest()");
    game.Advance(Duration::FromSeconds(8));
    EXPECT_GE(game.Count("hay"), 15);
}

// A research with just the fields that the key index tests vary. An empty parent makes it the
// root.
UnlockSO Research(std::string name, std::string parent, std::vector<std::string> keys,
                  std::vector<EPlatform> unwanted = {}) {
    UnlockSO research;
    research.unlockName = std::move(name);
    research.parentUnlock = std::move(parent);
    research.unlocks = std::move(keys);
    research.unwantedPlatforms = std::move(unwanted);
    return research;
}

// The root has two children, desk and near, and deep hangs below near. All but the root grant
// "shared", and Android does not want desk. Deep stands first in the list, so winning by position
// alone would give the wrong answer.
TEST(KeyIndex, PrefersTheResearchNearestTheRootAndHidesWhatNoneShows) {
    const UnlockSO deep = Research("deep", "near", {"shared", "7"});
    const UnlockSO root = Research("root", "", {});
    const UnlockSO desk = Research("desk", "root", {"shared", "Mouse"}, {EPlatform::Android});
    const UnlockSO near = Research("near", "root", {"shared", "2later"});
    const std::array all{&deep, &root, &desk, &near};

    const KeyIndex desktop(all, EPlatform::Linux);
    // Desk and near are equally close to the root, and desk is listed earlier. Deep is listed
    // before both but lies one step further down.
    EXPECT_EQ(desktop.GetUnlockOf("shared"), &desk);
    // The digit in front of "2later" is not part of the key, but a key that is nothing but a
    // digit, such as "7", stays whole.
    EXPECT_EQ(desktop.GetUnlockOf("later"), &near);
    EXPECT_EQ(desktop.GetUnlockOf("7"), &deep);
    EXPECT_FALSE(desktop.IsKeyHidden("mouse") || desktop.IsLinkHidden("docs/backup.md"));

    const KeyIndex phone(all, EPlatform::Android);
    // Without desk the key falls to near and so remains visible. "mouse" was granted by desk alone
    // and becomes hidden.
    EXPECT_EQ(phone.GetUnlockOf("shared"), &near);
    EXPECT_FALSE(phone.IsKeyHidden("shared") || phone.IsLinkHidden("other/mouse"));
    EXPECT_TRUE(phone.IsKeyHidden("mouse") && phone.IsLinkHidden("objects/mouse.md") &&
                phone.IsLinkHidden("docs/Backup.md"));
}

TEST(BuildNumber, IsItsFileWithoutTheBlanks) {
    EXPECT_EQ(BuildNumber::Parse(" 412\r\n"), "412");
    // A file of nothing but blanks gives no number at all, not an empty one.
    EXPECT_EQ(BuildNumber::Parse(" \n"), std::nullopt);
}

// An empty list allows no ground. With "all" in the list, the other names turn into exceptions, so
// clay is refused and soil allowed.
TEST(Assets, APlacementListMayExclude) {
    EntitySO kind;
    EXPECT_FALSE(kind.CanBePlacedOn("soil"));
    kind.placeableOn = {"all", "clay"};
    EXPECT_TRUE(kind.CanBePlacedOn("soil"));
    EXPECT_FALSE(kind.CanBePlacedOn("clay"));
}

TEST(Assets, OreBoostDoublesFromItsFirstLevelAndOtherResearchFromItsSecond) {
    // Both are at level 1, yet iron drops twice its amount and the petrified pumpkin just once its
    // amount.
    const ContentFarm game(3, {{"ore_boost", 1}, {"pumpkins", 1}});
    for (const auto& [name, factor] : {std::pair{"iron", 2}, {"petrified_pumpkin", 1}}) {
        const GroundSO& ground = *ResourceManager::GetGround(name);
        EXPECT_EQ(ground.GetDrops(game.farm), ItemBlock(ground.dropItemId, factor * ground.dropAmount));
    }
    EXPECT_TRUE(ResourceManager::GetGround("soot")->GetDrops(game.farm).IsEmpty());
}

TEST(Assets, DecorationsComeAtTheirProbabilityAndTurnWet) {
    GroundSO ground;
    ground.decorations = {
        {.mesh = MeshId("dry"), .wetMeshes = {MeshId("wet")}, .probability = 0.25f, .top = true, .face = {}}};
    int decorated = 0;
    // The three divisions give each position of a 16 x 16 x 16 block once, 4096 in all. A
    // probability of 0.25 should decorate about 1024 of them, and the margin of 100 allows for
    // chance.
    for (int i = 0; i < 4096; ++i)
        decorated += ground.SampleDecoration(i % 16, i / 16 % 16, i / 256, FaceDirection::Top, 0).has_value();
    EXPECT_NEAR(decorated, 1024, 100);
    // The change to wet lies between 0.39 and 0.41. Rising within the dry range must not report a
    // crossing.
    EXPECT_FALSE(ground.CrossesWaterDecorationThreshold(0, 0.39));
    EXPECT_TRUE(ground.CrossesWaterDecorationThreshold(0.39, 0.41));
}

} // namespace
} // namespace qeld
