#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeld {

// Which parts of the settings screen show, and which category is current. A narrow frame shows either the
// category list or one category's page with a way back; a wide frame shows a side list beside the current
// category's options.
class SettingsNavigation {
public:
    explicit SettingsNavigation(std::vector<std::string> categories = {});

    const std::optional<std::string>& Category() const { return category; }
    bool PageOpen() const { return pageOpen; }
    const std::vector<std::string>& Categories() const { return categories; }

    bool ShowsPage() const { return narrow && pageOpen; }
    bool ShowsCategoryList() const { return narrow && !pageOpen; }
    bool ShowsSideList() const { return !narrow; }
    bool ShowsOptions() const { return !narrow || pageOpen; }

    // A narrow frame starts on the category list.
    void Open(bool isNarrow);
    // Turning narrow from wide opens the page, so the current category stays on the screen.
    void SetShape(bool isNarrow);
    // Ignored for a category that is not listed.
    void Choose(const std::string& chosen);
    // A current category that is no longer listed gives way to the first, and the page closes.
    void SetCategories(std::vector<std::string> shown);
    // True when it closed a page.
    bool Back();
    bool Contains(const std::string& key) const;

private:
    std::vector<std::string> categories;
    std::optional<std::string> category;
    bool narrow = false;
    bool pageOpen = false;
};

} // namespace qeld
