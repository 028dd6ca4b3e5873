#pragma once

#include "core/options/key_combination.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The decisions of the desktop option page's rows, free of widgets.
namespace qeld::OptionRowValues {

// The entry after the stored one; a stored text that is no entry moves to the second. None for no entries.
std::optional<std::string> NextCycleValue(const std::vector<std::string>& values, std::string_view stored);

// A number as typed into a slider's field: digits with at most one decimal point, no sign or grouping.
std::optional<float> ParseNumberField(std::u16string_view text);

// As many decimals as the step needs; none for a step of 0.
int SliderDecimals(float step);
std::u16string FormatNumber(float value, int decimals);

// A binding's capture on a desktop: one modifier a frame, and the first other key down ends it.
class DesktopKeyCapture {
public:
    struct Keys {
        std::function<bool(engine::KeyCode)> wentDown;
    };

    explicit DesktopKeyCapture(bool canBeMouseButton) : canBeMouseButton(canBeMouseButton) {}

    // The combination so far, and whether it is complete.
    std::pair<KeyCombination, bool> Listen(const Keys& keys);

private:
    bool canBeMouseButton;
    KeyCombination entering;
};

} // namespace qeld::OptionRowValues
