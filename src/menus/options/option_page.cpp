/*
 * Builds the options page: a category selector above a scrolling list that holds the rows of one
 * category at a time. Show runs Setup, which on its first successful run filters and sorts the
 * catalogue and makes the tabs; after that it just rebuilds the current category's rows. Tabs and
 * dropdown both end in ChangeCategory, which swaps the rows. Hotkeys are held while the page is
 * open and given back in OnClosed.
 */
#include "menus/options/option_page.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "menus/settings/settings_catalog.h"
#include "menus/settings/settings_offer.h"
#include "menus/settings/settings_picker.h"
#include "menus/title/hotkey_hold.h"
#include "platform/platform_manager.h"
#include "ui/widgets/templates.h"

#include <algorithm>

namespace qeld {
namespace {

using namespace engine;

constexpr float MAX_WIDTH = 1100;
constexpr float ARROW_SIZE = 28;
constexpr float DROPDOWN_WIDTH = 520;

// Without a platform handler the screen counts as landscape, which selects the tabs.
bool DeviceIsLandscape() {
    const PlatformHandler* handler = PlatformManager::Handler();
    return !handler || handler->IsLandscape();
}

} // namespace

OptionPage& OptionPage::Create(Object& parent, Component& hotkeys) {
    return AddPortCanvas(parent, "OptionPage", style::PANEL_ORDER).Add<OptionPage>(hotkeys);
}

OptionPage::OptionPage(Component& hotkeys)
    : FullScreenPanel("main_menu_options",
                      PanelMetrics{.landscapeMaxWidth = MAX_WIDTH, .squareMaxWidth = MAX_WIDTH}),
      hotkeys(&hotkeys) {}

void OptionPage::OnCreated() {
    FullScreenPanel::OnCreated();
    const Node frame(Frame());
    tabs = &frame.Child("Tabs").Row({.spacing = style::SMALL_GAP, .expandWidth = true}).GetRect();
    // Built beside the tabs and hidden at first; OnLayoutChanged shows one of the two.
    const Node dropdown = frame.Child("CategoryDropdown").Row({.expandWidth = true}).Active(false);
    categoryDropdown = &AddFlatTextButton(dropdown.Child("Button").Flexible(X), "", {}, style::MENU_BUTTON);
    AddIcon(Node(categoryDropdown->Owner())
                .Child("Arrow")
                .IgnoreLayout()
                .At(Anchor::MiddleRight, {-style::PADDING, 0}, Vec2(ARROW_SIZE)),
            Icon::Down, PortColor::ButtonText);
    Keep(categoryDropdown->OnClick().Subscribe([this] { OpenCategoryDropdown(); }));
    const Node list = frame.Child("Options").Flexible(Y);
    content = &AddScrollList(list, {.spacing = style::SMALL_GAP, .expandWidth = true}).GetRect();
    scroll = list.GetObject().Get<ScrollView>();
    picker = &SettingsPicker::Create(Node(Owner()).Child("Picker"));
}

void OptionPage::OnEnable() {
    FullScreenPanel::OnEnable();
    optionChanged = OptionHolder::OnOptionChanged.Subscribe([this](std::string_view name) {
        // Only the current category has rows, so a change to an option of another one finds
        // nothing here. That row reads its value when its category is shown.
        if (const auto row = rows.find(name); row != rows.end() && row->second)
            row->second->UpdateValue();
    });
}

void OptionPage::OnDisable() {
    optionChanged = {};
    FullScreenPanel::OnDisable();
}

void OptionPage::Show() {
    Setup();
    // Showing a page that is already open must not hold again: the hotkeys are off by then, and
    // that state would replace the one to be restored in OnClosed.
    if (!IsOpen())
        hotkeysWereEnabled = HoldHotkeys(hotkeys);
    Open();
}

// Upright there is no room for a row of tabs.
void OptionPage::OnLayoutChanged() {
    const bool landscape = DeviceIsLandscape();
    tabs->Owner().SetActive(landscape);
    // The parent is the whole dropdown row, so its space in the layout goes with the button.
    categoryDropdown->Owner().Parent()->SetActive(!landscape);
}

void OptionPage::OpenCategoryDropdown() {
    std::vector<std::u16string> labels;
    for (const std::string& category : categories)
        labels.push_back(Localizer::Localize(category));
    const auto current = std::ranges::find(categories, currentCategory);
    // The option rows share this picker, so the subscription ends with the first choice. Otherwise
    // a value picked later for a row would switch the category too.
    categoryChosen = picker->chosen.Subscribe([this](int index) {
        categoryChosen = {};
        if (index >= 0 && index < std::ssize(categories))
            ChangeCategory(categories[index]);
    });
    // The list is 520 wide, or less where the picker leaves less between its paddings.
    picker->Open(Localizer::Localize("main_menu_options"), labels, int(current - categories.begin()), false,
                 0, std::min(DROPDOWN_WIDTH, picker->GetRect().Size().x - 2 * style::PADDING));
}

void OptionPage::OnClosed() {
    GiveBackHotkeys(*this, hotkeys, hotkeysWereEnabled);
}

void OptionPage::OnBack() {
    // Back undoes one layer at a time: an open picker closes first and the page stays.
    if (picker->IsOpen())
        return picker->Close();
    // While a row waits for a key, back does not close the page. A row reference that has become
    // null casts to null and counts as not listening.
    const bool listening = std::ranges::any_of(rows, [](const auto& entry) {
        const auto* binding = dynamic_cast<const KeyBindOptionRow*>(entry.second.Get());
        return binding && binding->IsListening();
    });
    if (!listening)
        FullScreenPanel::OnBack();
}

// Importance first; options of equal importance keep the catalogue's order.
void OptionPage::Setup() {
    // Filled categories mark the page as built. Reopening keeps options and tabs, and makes the
    // rows anew so that they show present values.
    if (!categories.empty())
        return ChangeCategory(currentCategory);
    options = GetAllOptions(OptionHolder::Catalogue());
    std::erase_if(options, [](const OptionSO* option) {
        return !SettingsOffer::OfferedNow(*option) ||
               std::ranges::find(option->unwantedPlatforms, PlatformManager::CurrentPlatform()) !=
                   option->unwantedPlatforms.end();
    });
    std::ranges::stable_sort(
        options, [](const OptionSO* a, const OptionSO* b) { return a->importance > b->importance; });
    // Categories take the order in which they first appear among the sorted options. Importances
    // of 5 for Graphics, 4 for Sound and 3 for Graphics give Graphics, then Sound.
    for (const OptionSO* option : options) {
        if (std::ranges::find(categories, option->category) == categories.end())
            categories.push_back(option->category);
    }
    // Every option unwanted here: no page at all.
    if (categories.empty())
        return;
    for (const std::string& category : categories) {
        ColoredButton& tab =
            AddFlatTextButton(Node(*tabs).Child(category).Flexible(X), category, {}, style::MENU_BUTTON);
        // The category is captured by copy, so the handler does not depend on the loop's
        // reference.
        Keep(tab.OnClick().Subscribe([this, category] { ChangeCategory(category); }));
        tabButtons[category] = &tab;
    }
    ChangeCategory(categories.front());
}

void OptionPage::ChangeCategory(const std::string& category) {
    // The old tab is released before the new one is blocked. On reopening both are the same tab,
    // and this order leaves it blocked as the current one.
    if (const auto old = tabButtons.find(currentCategory); old != tabButtons.end() && old->second)
        old->second->SetInteractable(true);
    currentCategory = category;
    if (const auto chosen = tabButtons.find(category); chosen != tabButtons.end() && chosen->second)
        chosen->second->SetInteractable(false);
    categoryDropdown->SetText(Localizer::Localize(category));
    ClearContent();
    const OptionRowServices services{.picker = picker, .hotkeys = hotkeys};
    for (const OptionSO* option : options) {
        // Keyed by option name, which is what the change event carries.
        if (option->category == category)
            rows[option->optionName] = &OptionRow::Create(Node(*content), *option, services);
    }
    // Leftover momentum from the previous list would otherwise carry the new one away from its
    // top.
    scroll->StopMovement();
    scroll->SetContentPosition({0, 0});
}

void OptionPage::ClearContent() {
    // Counting down keeps the remaining indexes valid whether or not a destroyed child leaves its
    // parent at once.
    for (int i = content->ChildCount() - 1; i >= 0; --i)
        content->Owner().Child(i).Destroy();
    rows.clear();
}

} // namespace qeld
