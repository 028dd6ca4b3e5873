#pragma once

#include "engine/scene/task.h"
#include "menus/settings/settings_catalog.h"
#include "menus/settings/settings_navigation.h"
#include "ui/panels/full_screen_panel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

class InputBoss;
class KeyboardPreview;
class SettingsCategoryEntry;
class SettingsKeyBinding;
class SettingsOptionBinding;
class SettingsPicker;
class SettingsPickerBinding;
class SettingsSection;
class SimpleButton;

namespace engine {
class Label;
class ScrollView;
} // namespace engine

// The settings of phones and tablets, one page per category, built from the options catalogue when first
// shown. A narrow frame lists the categories and opens one at a time; a wide one keeps a side list beside
// the options. Every control writes through the options store, so each effect happens where the option is
// read. While the screen is open the game's own hotkeys are off, so that a key being bound does nothing
// else.
class SettingsScreen : public FullScreenPanel {
public:
    // On a canvas of its own under `parent`.
    static SettingsScreen& Create(engine::Object& parent, InputBoss& input);

    explicit SettingsScreen(InputBoss& input);
    ~SettingsScreen() override;

    // Does nothing while open.
    void Show();

    // How often it asks whether a keyboard or a mouse came or went.
    static constexpr double KEYBOARD_CHECK_INTERVAL = 0.5;
    // The keyboard preview is drawn this much above the screen.
    static constexpr int KEYBOARD_ABOVE = 1;

    // A phone held sideways has no room for the keyboard preview beside the options.
    static bool IsPhoneSideways();
    // The keyboard preview while it exists, else null.
    KeyboardPreview* Preview() const { return keyboardPreview.Get(); }

    // The keyboard's page, for the preview and settings that the on-screen keyboard adds to it. None while
    // the catalogue offers no such page.
    engine::RectTransform* KeyboardPage() const;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnLayoutChanged() override;
    void OnBack() override;
    void OnClosed() override;
    void OnDestroy() override;

private:
    struct Section {
        std::optional<std::string> key;
        engine::Ref<SettingsSection> card;
        std::vector<SettingsOptionBinding*> bindings;
    };
    struct Category {
        std::string key;
        engine::Ref<SettingsCategoryEntry> row;
        engine::Ref<SettingsCategoryEntry> button;
        std::vector<Section> sections;
    };

    void Build();
    void BuildSections(Category& category);
    std::unique_ptr<SettingsOptionBinding> Bind(const OptionSO& option, engine::Node rows);

    bool RefreshKeyBinds();
    bool Shows(const SettingsOptionBinding& binding) const;
    void ApplyLayout();
    void ApplyLayoutKeepingPlace();
    void ShowCategoryRows();
    void RefreshTexts();
    void RefreshAvailability();
    void ChooseCategory(const std::string& category);
    void GoBack();
    void HandleOptionChanged(std::string_view optionName);

    void OpenPicker(SettingsPickerBinding& binding);
    void HandlePicked(int index);
    void HandleKeyPressed(SettingsKeyBinding& binding);
    void StopListening();
    void PollKeyCapture();

    void HoldInput();
    engine::Task<> GiveBackInput();

    // Scrolling, in the units of the options list's content, downwards from its top.
    std::pair<float, float> SpanOf(const engine::RectTransform& element) const;
    engine::RectTransform* FirstInSight() const;
    void ScrollTo(engine::RectTransform* target);
    void ScrollToTop();
    void KeepInSight(const SettingsOptionBinding* binding);

    // On the keyboard's page, while the game's own keyboard is chosen, a copy of it to try the options on.
    void UpdateKeyboardPreview();

    engine::Ref<InputBoss> input;
    bool inputWasEnabled = true;

    engine::Ref<engine::Object> backButton;
    engine::Ref<engine::RectTransform> categoryList;
    engine::Ref<engine::RectTransform> categoryRows;
    engine::Ref<engine::RectTransform> sideList;
    engine::Ref<engine::RectTransform> sideButtons;
    engine::Ref<engine::RectTransform> optionsList;
    engine::Ref<engine::ScrollView> optionsScroll;
    engine::Ref<engine::RectTransform> optionRows;
    engine::Ref<engine::Label> listVersionLine;
    engine::Ref<engine::Label> sideVersionLine;
    engine::Ref<SettingsPicker> picker;
    engine::Ref<KeyboardPreview> keyboardPreview;

    std::optional<SettingsCatalog> catalog;
    SettingsNavigation navigation;
    std::vector<Category> categories;
    std::vector<std::unique_ptr<SettingsOptionBinding>> bindings;
    std::map<std::string, SettingsOptionBinding*, std::less<>> bindingsByName;

    SettingsPickerBinding* picking = nullptr;
    SettingsKeyBinding* listening = nullptr;
    std::int64_t listenFromFrame = 0;
    std::int64_t keyTakenFrame = -1;

    std::optional<bool> keyBindsShown;
    bool controlsShown = false;
    bool vibrationShown = false;
    bool keyVibrationShown = false;
    double nextKeyboardCheck = 0;
    SettingsOptionBinding* lastChanged = nullptr;
    engine::Subscription optionChanged;
    engine::Subscription closeClicked;
};

} // namespace qeld
