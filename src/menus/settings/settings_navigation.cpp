/*
 * Keeps the current category and the page flag valid as the frame's shape, the list and the
 * player's choice change.
 */
#include "menus/settings/settings_navigation.h"

#include "engine/base/ranges.h"

namespace qeld {

SettingsNavigation::SettingsNavigation(std::vector<std::string> categories)
    : categories(std::move(categories)) {
    // The parameter of the same name has been moved from by now, so the member is named through
    // this.
    if (!this->categories.empty())
        category = this->categories.front();
}

void SettingsNavigation::Open(bool isNarrow) {
    narrow = isNarrow;
    pageOpen = false;
}

void SettingsNavigation::SetShape(bool isNarrow) {
    if (isNarrow && !narrow)
        pageOpen = true;
    narrow = isNarrow;
}

void SettingsNavigation::Choose(const std::string& chosen) {
    if (!Contains(chosen))
        return;
    category = chosen;
    if (narrow)
        pageOpen = true;
}

void SettingsNavigation::SetCategories(std::vector<std::string> shown) {
    categories = std::move(shown);
    if (category && Contains(*category))
        return;
    category = categories.empty() ? std::nullopt : std::optional(categories.front());
    pageOpen = false;
}

bool SettingsNavigation::Back() {
    // A wide frame can still carry pageOpen from an earlier narrow one, so both flags are checked.
    if (!narrow || !pageOpen)
        return false;
    pageOpen = false;
    return true;
}

bool SettingsNavigation::Contains(const std::string& key) const {
    return engine::Contains(categories, key);
}

} // namespace qeld
