#pragma once

#include "core/options/option_so.h"
#include "core/platform_kind.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qeld {

// Which options the settings screens offer, in which order, on which pages and under which headings. Both
// the phone's settings screen and the desktop's option page read the catalogue through these, and nothing
// here knows a widget.

// The options that a screen may offer at all: the catalogue without the texts that the game keeps for itself
// and without the tuning entries, which no screen ever shows.
std::vector<const OptionSO*> GetAllOptions(std::span<const OptionSO> catalogue);

struct SettingsCatalog {
    // Category keys, in page order.
    std::vector<std::string> categories;
    // The options offered on the platform, in display order.
    std::vector<const OptionSO*> options;

    // Highest importance first, equal importance by name. A category's page follows its highest-ranked
    // option on any platform, and a category left without options on this one has no page.
    static SettingsCatalog Read(std::span<const OptionSO* const> assets, EPlatform platform);
};

namespace SettingsSections {

inline constexpr std::string_view MORE = "section_more";

struct Section {
    std::optional<std::string> key;
    std::vector<std::string> options;

    bool operator==(const Section&) const = default;
};

// The given option names of a category under their headings, in the table's order, and what the table does
// not list of that category under "section_more". A category without a table entry is one section without
// a heading. Empty sections are left out.
std::vector<Section> Split(std::string_view category, std::span<const std::string> optionNames);

} // namespace SettingsSections

// The control that shows an option on the settings screen.
enum class SettingsControl { None, Switch, Segments, Picker, Slider, KeyCaps };

inline constexpr int SEGMENTS_MAX_VALUES = 3;

// A cycle of exactly "enabled" and "disabled", in either order.
bool FitsSwitch(const OptionSO& option);
SettingsControl ControlFor(const OptionSO& option, int segmentsMaxValues = SEGMENTS_MAX_VALUES);

} // namespace qeld
