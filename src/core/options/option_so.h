#pragma once

#include "core/options/option_table.h"
#include "core/platform_kind.h"

#include <string>
#include <vector>

namespace qeld {

enum class OptionKind {
    Hidden, // a text that the game keeps for itself and no screen shows
    Cycle,
    Dropdown,
    Slider,
    PercentSlider,
    KeyBind,
};

// One entry of the options catalogue (assets/Options): what a settings screen needs to offer it.
struct OptionSO {
    OptionKind kind = OptionKind::Hidden;
    std::string optionName;
    std::string displayName; // a localisation key; when empty, optionName serves as the key
    std::string tooltip;     // a localisation key, or empty
    std::string defaultValue;
    std::string category = "gameplay";
    float importance = 0; // higher first
    std::vector<EPlatform> unwantedPlatforms;
    bool graphicsTuning = false;

    // Cycles and dropdowns. An empty value is a separator.
    std::vector<std::string> options;

    // Sliders.
    float min = 0;
    float max = 1;
    float stepSize = 0;

    // Key bindings: whether the three main mouse buttons may be bound.
    bool canBeMouseButton = false;

    OptionValueType ValueType() const;
};

// The shipped catalogue, in the order of its files.
std::vector<OptionSO> LoadOptionCatalogue();

} // namespace qeld
