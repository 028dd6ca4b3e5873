/*
 * Checks the settings model without drawing a screen: ranking and filtering options into a
 * catalogue, splitting names into sections, choosing a control for an option, and moving between
 * pages. Most tests build options in memory through the small helpers below, while one loads the
 * real catalogue and pins its contents. Options reach the catalogue as pointers, so the vector
 * that owns them has to outlive everything read from it.
 */
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "menus/settings/settings_catalog.h"
#include "menus/settings/settings_navigation.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Fields without a parameter here keep their defaults, so tests set unwantedPlatforms and
// graphicsTuning on the finished vector.
OptionSO Option(std::string name, std::string category, float importance, OptionKind kind = OptionKind::Cycle,
                std::vector<std::string> values = {"a", "b"}) {
    OptionSO option;
    option.optionName = std::move(name);
    option.category = std::move(category);
    option.importance = importance;
    option.kind = kind;
    option.options = std::move(values);
    return option;
}

// The pointers aim into the caller's vector, which must neither grow nor die while they are in
// use. Taking the vector by value instead would leave them pointing at a destroyed copy.
std::vector<const OptionSO*> Pointers(const std::vector<OptionSO>& options) {
    std::vector<const OptionSO*> pointers;
    for (const OptionSO& option : options)
        pointers.push_back(&option);
    return pointers;
}

// The catalogue's order is kept, so a comparison with ElementsAre checks the ranking as well as
// the contents.
std::vector<std::string> Names(const SettingsCatalog& catalog) {
    std::vector<std::string> names;
    for (const OptionSO* option : catalog.options)
        names.push_back(option->optionName);
    return names;
}

TEST(SettingsCatalog, RanksByImportanceThenNameAndDropsUnwantedCategories) {
    // Two options tie at importance 5, and their names differ only in case. The tie is settled by
    // name with capitals first, so "B" comes before "b" whatever their order in this list.
    std::vector<OptionSO> options{Option("b", "general", 5), Option("B", "general", 5),
                                  Option("top", "sound", 9), Option("pc only", "desktop", 10),
                                  Option("low", "general", 1)};
    // "pc only" has the highest importance, 10, so it would head the Android list if the platform
    // filter let it through.
    options[3].unwantedPlatforms = {EPlatform::Android};
    options[2].unwantedPlatforms = {EPlatform::Linux};

    const SettingsCatalog android = SettingsCatalog::Read(Pointers(options), EPlatform::Android);
    EXPECT_THAT(Names(android), ElementsAre("top", "B", "b", "low"));
    // Categories follow their best-ranked option: "sound" leads with 9, ahead of "general" with 5.
    EXPECT_THAT(android.categories, ElementsAre("sound", "general"));

    const SettingsCatalog linux = SettingsCatalog::Read(Pointers(options), EPlatform::Linux);
    // Losing its single option removes "sound" altogether instead of leaving an empty category,
    // and "pc only" now puts "desktop" first.
    EXPECT_THAT(linux.categories, ElementsAre("desktop", "general"));
}

TEST(SettingsCatalog, OffersNeitherHiddenNorTuningEntries) {
    std::vector<OptionSO> options{Option("shown", "general", 1),
                                  Option("kept", "general", 1, OptionKind::Hidden),
                                  Option("msaa", "visuals", 1)};
    options[2].graphicsTuning = true;
    const std::vector<const OptionSO*> offered = GetAllOptions(options);
    // This has to be an assertion that stops the test, because the next line reads the first
    // element and an empty result has none.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]->optionName, "shown");
}

TEST(SettingsSections, SplitsByTheTable) {
    using Section = SettingsSections::Section;
    // The names arrive in another order than the table's. Tabled names come out in table order, so
    // "language" moves ahead of "vibration", while names the table lacks keep their given order in
    // the last section.
    const std::vector<std::string> general{"vibration", "extra", "language", "window docking", "other"};
    EXPECT_THAT(SettingsSections::Split("general", general),
                ElementsAre(Section{"section_interface", {"language", "vibration"}},
                            Section{"section_gameplay", {"window docking"}},
                            Section{"section_more", {"extra", "other"}}));
    // A name tabled under another category stays with its own.
    EXPECT_THAT(
        SettingsSections::Split("visuals", std::vector<std::string>{"gfx shadows", "language"}),
        ElementsAre(Section{"section_quality", {"gfx shadows"}}, Section{"section_more", {"language"}}));
    // Without any tabled name for the category there is one section with no title, and its names
    // are not sorted.
    EXPECT_THAT(SettingsSections::Split("keyboard", std::vector<std::string>{"b", "a"}),
                ElementsAre(Section{std::nullopt, {"b", "a"}}));
    // No names give no sections, not one section without rows.
    EXPECT_THAT(SettingsSections::Split("keyboard", std::vector<std::string>{}), IsEmpty());
    EXPECT_THAT(SettingsSections::Split("audio", std::vector<std::string>{"volume"}),
                ElementsAre(Section{std::nullopt, {"volume"}}));
}

TEST(SettingsControls, FollowTheKindAndTheLengthOfTheList) {
    // The length of the list matters for Cycle: three values still fit segments, a fourth turns
    // them into a picker. Other kinds ignore it, so a Dropdown with a single value stays a picker
    // and a slider with the two default values does not become a switch.
    const struct {
        OptionSO option;
        SettingsControl control;
    } cases[] = {
        {Option("s", "g", 0, OptionKind::Cycle, {"disabled", "enabled"}), SettingsControl::Switch},
        {Option("s", "g", 0, OptionKind::Cycle, {"enabled", "disabled", "auto"}), SettingsControl::Segments},
        {Option("s", "g", 0, OptionKind::Cycle, {"enabled", "disabled", "auto", "x"}),
         SettingsControl::Picker},
        {Option("s", "g", 0, OptionKind::Cycle, {}), SettingsControl::Segments},
        {Option("s", "g", 0, OptionKind::Dropdown, {"a"}), SettingsControl::Picker},
        {Option("s", "g", 0, OptionKind::Slider), SettingsControl::Slider},
        {Option("s", "g", 0, OptionKind::PercentSlider), SettingsControl::Slider},
        {Option("s", "g", 0, OptionKind::KeyBind), SettingsControl::KeyCaps},
        {Option("s", "g", 0, OptionKind::Hidden), SettingsControl::None},
    };
    // All cases share the name "s", so a failure prints the list of values to help tell them
    // apart.
    for (const auto& [option, control] : cases)
        EXPECT_EQ(ControlFor(option), control) << testing::PrintToString(option.options);
}

// Every option of the shipped catalogue that the screen offers gets one control, and the pages stand in
// the order that the players know.
TEST(SettingsControls, CoverTheShippedCatalogue) {
    const OptionStore options;
    const std::vector<OptionSO> catalogue = LoadOptionCatalogue();
    const std::vector<const OptionSO*> offered = GetAllOptions(catalogue);
    // The count is exact: a further option in the catalogue that is hidden or marked as tuning
    // changes the difference.
    EXPECT_EQ(offered.size(), catalogue.size() - 1 - 6);

    const SettingsCatalog android = SettingsCatalog::Read(offered, EPlatform::Android);
    EXPECT_THAT(android.categories, ElementsAre("general", "keyboard", "audio", "visuals", "controls"));
    // Options are added in ranked order, so the lists below check the order within each control
    // too. Asking for a control that no option uses creates an empty list, which is what the check
    // for None relies on.
    std::map<SettingsControl, std::vector<std::string>> byControl;
    for (const OptionSO* option : android.options)
        byControl[ControlFor(*option)].push_back(option->optionName);
    EXPECT_THAT(byControl[SettingsControl::None], IsEmpty());
    EXPECT_THAT(byControl[SettingsControl::Picker], ElementsAre("language", "color theme", "mobile frames"));
    EXPECT_THAT(byControl[SettingsControl::Segments],
                ElementsAre("vibration", "Selection menu", "Documentation on select", "Keyboard type",
                            "Keyboard layout", "Keyboard sound", "Keyboard backlight", "mobile graphics",
                            "gfx shadows", "scroll direction", "zoom direction"));
    // Sliders and key bindings are only counted, 12 and 18, so renaming one passes here while
    // adding one fails.
    EXPECT_EQ(byControl[SettingsControl::Slider].size(), 7u + 2 + 2 + 1);
    EXPECT_EQ(byControl[SettingsControl::KeyCaps].size(), 18u);

    const SettingsCatalog linux = SettingsCatalog::Read(offered, EPlatform::Linux);
    // The keyboard page is missing on Linux, though both catalogues are read from the same offered
    // list.
    EXPECT_THAT(linux.categories, ElementsAre("general", "audio", "visuals", "controls"));
}

TEST(SettingsNavigation, NarrowOpensPagesAndWideKeepsTheCategory) {
    SettingsNavigation navigation({"general", "audio", "controls"});
    // True stands for the narrow shape, which starts at the list of categories with no page open.
    navigation.Open(true);
    EXPECT_TRUE(navigation.ShowsCategoryList());
    navigation.Choose("missing");
    EXPECT_FALSE(navigation.PageOpen());
    navigation.Choose("audio");
    EXPECT_TRUE(navigation.ShowsPage());
    // Back returns true when it closed a page and false when nothing was left to close. The chosen
    // category survives both calls.
    EXPECT_TRUE(navigation.Back());
    EXPECT_FALSE(navigation.Back());
    EXPECT_EQ(navigation.Category(), "audio");

    // The wide shape shows list and options side by side even though Back had closed the page.
    // Returning to narrow then lands on that page, not on the list.
    navigation.SetShape(false);
    EXPECT_TRUE(navigation.ShowsSideList() && navigation.ShowsOptions());
    navigation.SetShape(true);
    EXPECT_TRUE(navigation.ShowsPage());

    // The current category, "audio", is gone, so the first remaining one takes its place and the
    // open page closes. With no categories at all there is no current one either.
    navigation.SetCategories({"general", "controls"});
    EXPECT_EQ(navigation.Category(), "general");
    EXPECT_TRUE(navigation.ShowsCategoryList());
    navigation.SetCategories({});
    EXPECT_EQ(navigation.Category(), std::nullopt);
}

} // namespace
} // namespace qeld
