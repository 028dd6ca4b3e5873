/*
 * Checks tooltip wording by calling the lookup functions directly and searching the text they
 * return, without opening a tooltip on screen. The answers depend on the one running simulation,
 * so a lookup made before Research or Parse can differ from the same one made after. The last test
 * walks the catalogue instead of picking examples.
 */
#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/leaderboard_so.h"
#include "sim/runners/main_sim.h"
#include "workspace/tooltip/tooltip_utils.h"
#include "workspace/tooltip_test.h"

namespace qeld {
namespace {

using namespace TooltipUtils;

class TooltipTexts : public TabletTooltip {
protected:
    static const MainSim& Farm() { return *MainSim::Inst(); }
    static void Research(Levels levels, const ItemBlock& items = {}) {
        MainSim::Inst()->SetupSim(ResearchWith(std::move(levels)), items, false);
    }
    // A missing tooltip reads as "none", so Says can be asked about it without unwrapping and a
    // failure still prints something.
    static std::string TextOf(const std::optional<TooltipInfo>& info) {
        return info ? engine::ToUtf8(info->text) : "none";
    }
    static bool Says(const std::optional<TooltipInfo>& info, std::string_view part) {
        return TextOf(info).find(part) != std::string::npos;
    }
};

TEST_F(TooltipTexts, WordsAreKnownByTheirPrefixAndByResearch) {
    // Entities.Carrot gives nothing here but has a tooltip after Research below, so these checks
    // must stay ahead of that call.
    EXPECT_FALSE(GetWordTooltip(Farm(), u"move"));
    EXPECT_FALSE(GetWordTooltip(Farm(), u"Entities.Carrot"));
    EXPECT_FALSE(GetWordTooltip(Farm(), u"Grounds.Coal"));

    Research({}, ItemsOf({{"hay", 1.999}, {"wood", 7.5}}));
    // The prefix may be left out and letter case does not matter. Amounts are rounded, not cut:
    // 1.999 shows as 2, while 7.5 keeps its fraction.
    EXPECT_TRUE(TextOf(GetWordTooltip(Farm(), u"Items.Hay")).starts_with("## Hay\n"));
    EXPECT_TRUE(Says(GetWordTooltip(Farm(), u"Items.hay"), "`2`"));
    EXPECT_TRUE(Says(GetWordTooltip(Farm(), u"wood"), "`7.5`"));
    EXPECT_TRUE(Says(GetWordTooltip(Farm(), u"Entities.Carrot"), "{{itemblock cost object carrot}}"));
    EXPECT_FALSE(Says(GetWordTooltip(Farm(), u"Entities.Grass"), "itemblock"));
    EXPECT_FALSE(GetWordTooltip(Farm(), u"Items.move"));
    EXPECT_FALSE(GetWordTooltip(Farm(), u"."));
}

TEST_F(TooltipTexts, APlayersFunctionShowsItsHeaderWhileItExists) {
    const auto file = std::make_shared<CodeFile>("tools", u"def plantRow(length):\n    pass");
    MainSim::Inst()->codeFiles->Add(file);
    // Parse follows each change of text so that the lookup meets the current definitions.
    file->Parse();
    EXPECT_TRUE(Says(GetWordTooltip(Farm(), u"plantRow"), "length"));
    EXPECT_TRUE(Says(GetWordTooltip(Farm(), u"tools.plantRow"), "length"));
    file->SetText(u"pass");
    file->Parse();
    EXPECT_FALSE(GetWordTooltip(Farm(), u"plantRow"));
}

TEST_F(TooltipTexts, AResearchTellsWhatItsNextLevelBringsAndNeeds) {
    // Arrows lead from the current level to the next. Speed grows by half each level: 1.5 squared
    // is 225% at level 2, 1.5 cubed is 337.5% at level 3. Megafarm doubles, from 4 at level 2 to
    // 32 at level 5.
    const struct {
        std::string name;
        int level;
        std::string expected;
    } cases[] = {
        {"speed", 0, "{{itemblock cost unlock speed}}"},
        {"speed", 2, "\n225% => 337.5%\n"},
        {"expand", 3, "\n4x4 => 6x6\n"},
        {"megafarm", 2, "\n4 => 8\n"},
        {"watering", 3, "\n0.4/s => 0.8/s\n"},
        {"mining", 1, "to level 4."},
        {"grass", 11, "above the maximum"},
    };
    for (const auto& [name, level, expected] : cases) {
        Research({{name, level}});
        const std::optional<TooltipInfo> info = UnlockTooltip(Farm(), name);
        EXPECT_TRUE(Says(info, expected)) << TextOf(info);
        // Docs are missing only at level 0; even a level above the maximum has them.
        EXPECT_EQ(info.value().docs.empty(), level == 0) << name;
    }
    Research({{"megafarm", 5}});
    EXPECT_TRUE(TextOf(UnlockTooltip(Farm(), "megafarm")).ends_with("\n32"));
}

TEST_F(TooltipTexts, EverythingInTheCatalogueIsWorded) {
    Research({});
    // An untranslated key or an unfilled placeholder would leave one of these parts in the text.
    const auto expectWorded = [](const auto& assets, auto lookup) {
        for (const auto* asset : assets) {
            const std::optional<TooltipInfo> info = lookup(asset->ScriptName());
            for (const std::string_view leftover : {"descr", "tooltip", "{0}", "{1}"})
                EXPECT_FALSE(Says(info, leftover)) << TextOf(info);
        }
    };
    expectWorded(ResourceManager::GetAllItems(),
                 [](std::string_view name) { return ItemTooltip(Farm(), name); });
    expectWorded(ResourceManager::GetAllEntitites(),
                 [](std::string_view name) { return FarmObjectTooltip(Farm(), name); });
    expectWorded(ResourceManager::GetAllGrounds(),
                 [](std::string_view name) { return GroundTooltip(Farm(), name); });
    expectWorded(ResourceManager::GetAllUnlocks(),
                 [](std::string_view name) { return UnlockTooltip(Farm(), name); });
    expectWorded(ResourceManager::GetAllHats(), HatTooltip);
    expectWorded(ResourceManager::GetAllLeaderboards(), LeaderboardTooltip);
}

} // namespace
} // namespace qeld
