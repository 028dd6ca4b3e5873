// A row of buttons that picks the keyboard's feedback profile directly, each in its profile's accent colour,
// and remembers the choice in the preference "KbFeedback.Profile". The button of the profile in use is the
// one that cannot be pressed.
#pragma once

#include "engine/canvas/node.h"

#include <vector>

namespace qeld::engine {
class Preferences;
}

namespace qeld {

class Keyboard;
class SimpleButton;
struct KeyboardFeedbackSettings;

class KeyboardFeedbackSwitcher : public engine::Widget {
public:
    static constexpr std::string_view PREF_PROFILE = "KbFeedback.Profile";

    struct Option {
        const KeyboardFeedbackSettings* profile = nullptr;
        SimpleButton* button = nullptr;
        // Takes the profile's accent colour.
        engine::Graphic* swatch = nullptr;
    };

    // A button for each of the keyboard's profiles, under `node`. Without preferences nothing is remembered.
    static KeyboardFeedbackSwitcher& AddTo(engine::Node node, Keyboard& keyboard,
                                           engine::Preferences* preferences);
    KeyboardFeedbackSwitcher(Keyboard& keyboard, engine::Preferences* preferences,
                             std::vector<Option> options);

    void Select(const Option& option);
    const std::vector<Option>& Options() const { return options; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    const Option* StoredChoice() const;

    Keyboard& keyboard;
    engine::Preferences* preferences;
    std::vector<Option> options;
    std::vector<engine::Subscription> handlers;
};

} // namespace qeld
