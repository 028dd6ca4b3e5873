/*
 * Builds a button for each feedback profile and applies the one that is pressed. AddTo collects
 * profile, button and swatch into options, which the widget then owns; Start colours the swatches
 * and puts the stored choice into force through the same Select that a press runs. The options
 * point at profiles inside the keyboard's look, so that list must stay unchanged while the widget
 * lives.
 */
#include "keyboard/preview/keyboard_feedback_switcher.h"

#include "engine/base/files/preferences.h"
#include "engine/canvas/draw/image.h"
#include "keyboard/widget/keyboard.h"
#include "ui/widgets/simple_button.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

constexpr style::ButtonSize PROFILE_BUTTON{.height = 44, .corner = 10, .fontSize = 14, .iconSize = 20};
constexpr float GAP = 6;
constexpr float SWATCH_HEIGHT = 4;
constexpr float SWATCH_INSET = 10;

} // namespace

KeyboardFeedbackSwitcher& KeyboardFeedbackSwitcher::AddTo(engine::Node node, Keyboard& keyboard,
                                                          engine::Preferences* preferences) {
    const engine::Node row = node.Row({.spacing = GAP, .expandWidth = true});
    std::vector<Option> options;
    for (const KeyboardFeedbackSettings& profile : keyboard.look.feedbackProfiles) {
        const engine::Node cell = row.Child(profile.assetName).Flexible(engine::X);
        SimpleButton& button = AddTextButton(cell, profile.displayName, ButtonLook::Regular, PROFILE_BUTTON);
        // A stripe along the button's foot shows the profile's colour.
        engine::Image& swatch = cell.Child("Accent")
                                    .Bottom(SWATCH_HEIGHT, {SWATCH_INSET, SWATCH_HEIGHT, SWATCH_INSET, 0})
                                    .IgnoreLayout()
                                    .AddFill(engine::Color::WHITE);
        // The swatch lies over the foot of the button and must leave presses there to it.
        swatch.rayTarget = false;
        // The address is that of the keyboard's own profile, which is why the loop takes it by
        // reference: a copy would be gone after the pass.
        options.push_back({&profile, &button, &swatch});
    }
    return node.Add<KeyboardFeedbackSwitcher>(keyboard, preferences, std::move(options));
}

KeyboardFeedbackSwitcher::KeyboardFeedbackSwitcher(Keyboard& keyboard, engine::Preferences* preferences,
                                                   std::vector<Option> options)
    : keyboard(keyboard), preferences(preferences), options(std::move(options)) {}

void KeyboardFeedbackSwitcher::OnEnable() {
    for (const Option& option : options) {
        // The handler keeps a reference to the element of options, so the vector must not grow or
        // be reassigned while handlers are held.
        if (option.button)
            handlers.push_back(option.button->onClick.Subscribe([this, &option] { Select(option); }));
    }
}

void KeyboardFeedbackSwitcher::OnDisable() {
    handlers.clear();
}

void KeyboardFeedbackSwitcher::Start() {
    for (const Option& option : options) {
        if (option.profile && option.swatch)
            option.swatch->SetColor(option.profile->accentColor);
    }
    // Goes through Select, so a fallback to the first profile is also written to the preferences.
    if (const Option* stored = StoredChoice())
        Select(*stored);
}

// An unknown name, such as that of a profile since removed, gives the first option, as does having
// no preferences. Null means there are no buttons at all.
const KeyboardFeedbackSwitcher::Option* KeyboardFeedbackSwitcher::StoredChoice() const {
    if (options.empty())
        return nullptr;
    const std::string stored = preferences ? preferences->GetString(PREF_PROFILE) : std::string();
    for (const Option& option : options) {
        if (option.profile && option.profile->assetName == stored)
            return &option;
    }
    return &options.front();
}

// The option must be an element of options, since the buttons below are compared by address: with
// an equal copy, none of them would be disabled.
void KeyboardFeedbackSwitcher::Select(const Option& chosen) {
    if (!chosen.profile)
        return;
    keyboard.SetFeedback(chosen.profile);
    if (preferences) {
        preferences->SetString(PREF_PROFILE, chosen.profile->assetName);
        // The choice holds for the run, and a failed write goes with the host's next save.
        static_cast<void>(preferences->Save());
    }
    for (const Option& option : options) {
        if (option.button)
            option.button->SetInteractable(&option != &chosen);
    }
}

} // namespace qeld
