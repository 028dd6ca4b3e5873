/*
 * Decides what the settings screens list, without touching any control. GetAllOptions filters the
 * catalogue, SettingsCatalog::Read ranks options and derives the pages for a platform,
 * SettingsSections::Split puts one category's names under headings, and ControlFor picks the kind
 * of control. The headings come from a fixed table that is matched by exact category and option
 * name. The results of the first two point into the catalogue, which must outlive them.
 */
#include "menus/settings/settings_catalog.h"

#include "engine/base/ranges.h"

#include <algorithm>
#include <array>

namespace qeld {
namespace {

using SettingsSections::Section;

// The views refer to string literals in the table, so they stay valid for the whole run.
struct TabledSection {
    std::string_view category;
    std::string_view key;
    std::vector<std::string_view> options;
};

// The order here is the order on the page, for sections and for the options in them. A name must
// equal the option's `optionName` exactly; a renamed option that is not updated here drops to the
// "section_more" heading. The table is built once, on the first call.
const std::vector<TabledSection>& Table() {
    static const std::vector<TabledSection> table{
        {"controls", "section_mouse", {"scroll sensitivity", "scroll direction", "zoom direction"}},
        {"controls",
         "section_shortcuts",
         {"move up", "move left", "move down", "move right", "search", "indent selection",
          "unindent selection", "autocomplete", "undo", "redo 1", "redo 2", "save", "menu", "next step",
          "pause execution", "start execution", "stop execution", "hide UI"}},
        {"general",
         "section_interface",
         {"language", "color theme", "mobile UI size", "mobile UI size landscape", "vibration"}},
        {"general",
         "section_code_editor",
         {"code highlights", "tabs to spaces", "automatic autocomplete", "focus errors",
          "exit fullscreen on run", "Selection menu", "Documentation on select"}},
        {"general",
         "section_gameplay",
         {"viewport sliding", "window docking", "increment number effect", "tutorial for new saves"}},
        {"visuals", "section_quality", {"mobile graphics", "gfx shadows", "mobile frames"}},
        {"visuals", "section_effects", {"vfx limit", "avalanche particles"}},
        {"visuals",
         "section_tuning",
         {"gfx msaa", "gfx traced grass", "gfx color grading", "gfx mesh detail", "gfx shadow cache",
          "fps overlay"}},
    };
    return table;
}

bool Ranks(const OptionSO* a, const OptionSO* b) {
    if (a->importance != b->importance)
        return a->importance > b->importance;
    return a->optionName < b->optionName;
}

} // namespace

std::vector<const OptionSO*> GetAllOptions(std::span<const OptionSO> catalogue) {
    std::vector<const OptionSO*> options;
    for (const OptionSO& option : catalogue) {
        if (option.kind != OptionKind::Hidden && !option.graphicsTuning)
            options.push_back(&option);
    }
    return options;
}

SettingsCatalog SettingsCatalog::Read(std::span<const OptionSO* const> assets, EPlatform platform) {
    std::vector<const OptionSO*> sorted(assets.begin(), assets.end());
    // Stable, so options equal in both importance and name keep the order in which they were
    // given.
    std::ranges::stable_sort(sorted, Ranks);

    SettingsCatalog catalog;
    for (const OptionSO* option : sorted) {
        if (!engine::Contains(option->unwantedPlatforms, platform))
            catalog.options.push_back(option);
    }
    // Walks the options of all platforms, not just the offered ones, to keep the page order the
    // same everywhere. If A has options ranked 9 and 3, B has one ranked 5, and A's 9 is unwanted
    // here, A still comes before B.
    for (const OptionSO* option : sorted) {
        // A category needs at least one option offered on this platform; otherwise it would become
        // an empty page.
        const bool offered = std::ranges::any_of(
            catalog.options, [&](const OptionSO* shown) { return shown->category == option->category; });
        if (offered && !engine::Contains(catalog.categories, option->category))
            catalog.categories.push_back(option->category);
    }
    return catalog;
}

std::vector<Section> SettingsSections::Split(std::string_view category,
                                             std::span<const std::string> optionNames) {
    std::vector<Section> sections;
    const auto add = [&](std::optional<std::string> key, std::vector<std::string> names) {
        if (!names.empty())
            sections.push_back({std::move(key), std::move(names)});
    };
    const auto isGiven = [&](std::string_view name) { return engine::Contains(optionNames, name); };

    std::vector<std::string_view> tabled;
    for (const TabledSection& section : Table()) {
        if (section.category != category)
            continue;
        std::vector<std::string> names;
        for (std::string_view name : section.options) {
            // Recorded even when the name was not given. An empty `tabled` therefore means that
            // the table does not know the category, not that its listed options are absent.
            tabled.push_back(name);
            if (isGiven(name))
                names.emplace_back(name);
        }
        add(std::string(section.key), std::move(names));
    }
    if (tabled.empty()) {
        add(std::nullopt, {optionNames.begin(), optionNames.end()});
        return sections;
    }
    std::vector<std::string> rest;
    // These keep the order in which the caller gave them, unlike the tabled names, which follow
    // the table.
    for (const std::string& name : optionNames) {
        if (!engine::Contains(tabled, std::string_view(name)))
            rest.push_back(name);
    }
    add(std::string(MORE), std::move(rest));
    return sections;
}

bool FitsSwitch(const OptionSO& option) {
    const std::vector<std::string>& values = option.options;
    return option.kind == OptionKind::Cycle && values.size() == 2 && engine::Contains(values, "enabled") &&
           engine::Contains(values, "disabled");
}

SettingsControl ControlFor(const OptionSO& option, int segmentsMaxValues) {
    switch (option.kind) {
    case OptionKind::Cycle:
        if (FitsSwitch(option))
            return SettingsControl::Switch;
        // With the default limit of 3, a cycle of three values gets segments and one of four gets
        // a picker. Two values other than "enabled" and "disabled" also get segments.
        return std::ssize(option.options) > segmentsMaxValues ? SettingsControl::Picker
                                                              : SettingsControl::Segments;
    case OptionKind::Dropdown: return SettingsControl::Picker;
    case OptionKind::Slider:
    case OptionKind::PercentSlider: return SettingsControl::Slider;
    case OptionKind::KeyBind: return SettingsControl::KeyCaps;
    // Listed by name instead of using a default case, so a compiler can warn when a new kind is
    // not handled here.
    case OptionKind::Hidden: break;
    }
    return SettingsControl::None;
}

} // namespace qeld
