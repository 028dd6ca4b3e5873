/*
 * Turns the JSON files of the Options asset folder into one list of option entries, file by file
 * and entry by entry. Names that occur twice are kept here; the option store drops them when it
 * loads. ValueType then decides how the text of an entry's default or saved value is parsed.
 */
#include "core/options/option_so.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"

namespace qeld {
namespace {

using engine::JsonView;

EPlatform ReadPlatform(const JsonView& view) {
    constexpr EPlatform PLATFORMS[] = {EPlatform::Windows, EPlatform::Mac, EPlatform::Linux,
                                       EPlatform::Android, EPlatform::IPhonePlayer};
    // The name's place in the list is the index into PLATFORMS, so both must keep the same order.
    // The index is no EPlatform value: "Android" is at 3, while EPlatform::Android is 5.
    return PLATFORMS[view.AsEnum<size_t>({"Windows", "Mac", "Linux", "Android", "IPhonePlayer"})];
}

OptionSO ReadOption(const JsonView& view) {
    OptionSO option;
    option.optionName = view["optionName"].As<std::string>();
    option.kind = view["kind"].AsEnum<OptionKind>(
        {"Hidden", "Cycle", "Dropdown", "Slider", "PercentSlider", "KeyBind"});
    view.Read("displayName", option.displayName);
    view.Read("tooltip", option.tooltip);
    view.Read("defaultValue", option.defaultValue);
    view.Read("category", option.category);
    view.Read("importance", option.importance);
    view.Read("graphicsTuning", option.graphicsTuning);
    view.Read("options", option.options);
    view.Read("min", option.min);
    view.Read("max", option.max);
    view.Read("stepSize", option.stepSize);
    view.Read("canBeMouseButton", option.canBeMouseButton);
    for (const JsonView& platform : view["unwantedPlatforms"].Items())
        option.unwantedPlatforms.push_back(ReadPlatform(platform));

    // A saved "-1" would not parse as a number and would stay a text, so GetFloat would return its
    // fallback. A range with min equal to max passes.
    if (option.min < 0 || option.max < option.min)
        view.Fail("must have a range that starts at 0 or above, since the options file takes no sign");
    return option;
}

} // namespace

OptionValueType OptionSO::ValueType() const {
    switch (kind) {
    case OptionKind::Slider:
    case OptionKind::PercentSlider: return OptionValueType::Float;
    case OptionKind::KeyBind: return OptionValueType::KeyCombination;
    // Hidden, Cycle and Dropdown stay texts even when they look like numbers, so a saved "60" can
    // be compared with the entries of options.
    default: return OptionValueType::String;
    }
}

std::vector<OptionSO> LoadOptionCatalogue() {
    std::vector<OptionSO> catalogue;
    for (const std::string& file : engine::Assets::ListFiles("Options")) {
        if (!file.ends_with(".json"))
            continue;
        for (const JsonView& entry : JsonView::LoadAsset("Options/" + file).Items())
            catalogue.push_back(ReadOption(entry));
    }
    return catalogue;
}

} // namespace qeld
