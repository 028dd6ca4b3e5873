#pragma once

#include "menus/options/option_rows.h"
#include "ui/panels/full_screen_panel.h"

#include <map>
#include <string>
#include <vector>

namespace qeld {

class ColoredButton;

// The desktop's options: a tab for each category, in the order of its most important option, and the rows
// of the chosen one; upright, a dropdown of the categories stands for the tabs. Rows are made afresh for
// each category; a change of an option from anywhere shows at once.
class OptionPage : public FullScreenPanel {
public:
    // On a canvas of its own under `parent`.
    static OptionPage& Create(engine::Object& parent, engine::Component& hotkeys);

    explicit OptionPage(engine::Component& hotkeys);

    void Show();
    const std::vector<std::string>& Categories() const { return categories; }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBack() override;
    void OnClosed() override;
    void OnLayoutChanged() override;

private:
    void Setup();
    void ChangeCategory(const std::string& category);
    void OpenCategoryDropdown();
    void ClearContent();

    engine::Ref<engine::Component> hotkeys;
    engine::Ref<engine::RectTransform> tabs;
    engine::Ref<ColoredButton> categoryDropdown;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<SettingsPicker> picker;
    std::vector<const OptionSO*> options;
    std::vector<std::string> categories;
    std::map<std::string, engine::Ref<ColoredButton>> tabButtons;
    std::map<std::string, engine::Ref<OptionRow>, std::less<>> rows;
    std::string currentCategory;
    bool hotkeysWereEnabled = true;
    engine::Subscription optionChanged;
    engine::Subscription categoryChosen;
};

} // namespace qeld
