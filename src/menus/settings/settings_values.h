#pragma once

#include "core/options/option_so.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

// The texts and numbers that the settings controls show and write, free of widgets.
namespace SettingsValues {

// Gives the text of a localisation key, or the key itself when there is none.
using Localize = std::function<std::u16string(std::string_view key)>;
std::u16string LocalizeInGame(std::string_view key);

inline constexpr std::string_view FRAME_RATE_SUFFIX = " fps";
inline constexpr std::string_view FRAME_RATE_TEMPLATE = "60 fps";

// The option's name, and its tooltip where the language translates it (an untranslated key shows nothing).
std::u16string NameOf(const OptionSO& option, const Localize& localize = LocalizeInGame);
std::u16string DescriptionOf(const OptionSO& option, const Localize& localize = LocalizeInGame);

// A value as the player reads it: its translation, else a frame rate, else the value itself.
std::u16string ValueText(std::string_view value, const Localize& localize = LocalizeInGame);
// The same, where the option's own entry "OPTION: VALUE" comes first: a shipped theme's name, or a word that
// agrees with the option's name. A theme of the player's keeps its file's name.
std::u16string ValueText(const OptionSO& option, std::string_view value,
                         const Localize& localize = LocalizeInGame);
// "45 fps" through the one entry "60 fps", in a language that translates it.
std::optional<std::u16string> FrameRateText(std::string_view value,
                                            const Localize& localize = LocalizeInGame);

// The value that a switch writes: the one after the stored text, which counts as the first when the list
// lacks it. None for an empty list.
std::optional<std::string> NextCycleValue(const OptionSO& option, std::string_view stored);

// How a slider shows its number: volumes as percentages of 1, other percent sliders as they stand, and as
// many decimals as the step needs.
struct SliderFormat {
    float shownPerUnit = 1;
    bool percent = false;
    int decimals = 2;

    static SliderFormat Of(const OptionSO& option);
    std::u16string Format(float value) const;
};

// Snapped to the step when there is one, then kept in [min, max].
float SnapSliderValue(float value, float step, float min, float max);

} // namespace SettingsValues

} // namespace qeld
