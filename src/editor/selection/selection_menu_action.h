// What the selection menu can offer, and the option that decides when it is offered.
#pragma once

#include <cstdint>
#include <string_view>

namespace qeld {

enum class SelectionMenuAction : std::uint32_t {
    None = 0,
    Cut = 1,
    Copy = 2,
    Paste = 4,
    Search = 8,
    Select = 16,
    SelectAll = 32,
    Docs = 64,
};

constexpr SelectionMenuAction operator|(SelectionMenuAction a, SelectionMenuAction b) {
    return static_cast<SelectionMenuAction>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool Has(SelectionMenuAction set, SelectionMenuAction action) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(action)) != 0;
}

enum class SelectionMenuMode { Off, Automatic, On };

namespace SelectionMenuSetting {

inline constexpr std::string_view OPTION_NAME = "Selection menu";

// "off" and "automatic" as they stand; anything else, also an unknown value, is on.
SelectionMenuMode ModeOf(std::string_view value);
SelectionMenuMode Mode();

} // namespace SelectionMenuSetting

// The find box takes 1 to 29 units and no line break.
bool FitsSearchField(std::u16string_view text);

} // namespace qeld
