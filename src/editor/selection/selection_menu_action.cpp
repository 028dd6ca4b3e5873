/*
 * Reads the option that decides when the selection menu may appear, and tests whether a text suits
 * the search.
 */
#include "editor/selection/selection_menu_action.h"

#include "core/options/option_holder.h"

namespace qeld {
namespace {

constexpr size_t SEARCH_FIELD_LIMIT = 29;

} // namespace

SelectionMenuMode SelectionMenuSetting::ModeOf(std::string_view value) {
    if (value == "off")
        return SelectionMenuMode::Off;
    if (value == "automatic")
        return SelectionMenuMode::Automatic;
    return SelectionMenuMode::On;
}

SelectionMenuMode SelectionMenuSetting::Mode() {
    return ModeOf(OptionHolder::GetString(OPTION_NAME, "on"));
}

bool FitsSearchField(std::u16string_view text) {
    // The limit counts UTF-16 units, so a character stored as a surrogate pair takes two of the
    // 29.
    return !text.empty() && text.size() <= SEARCH_FIELD_LIMIT &&
           text.find_first_of(u"\r\n") == std::u16string_view::npos;
}

} // namespace qeld
