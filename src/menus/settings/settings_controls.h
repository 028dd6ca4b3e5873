#pragma once

#include "engine/base/event.h"
#include "engine/canvas/node.h"
#include "ui/theme/themed_graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld {

class SimpleButton;

namespace engine {
class Button;
class Image;
class Label;
class Slider;
} // namespace engine

// The controls of the settings screen's rows. Each only shows values and reports the player's touches; a
// binding (settings_bindings.h) reads and writes the option.

// An on and off switch whose knob slides across its track.
class SettingsSwitch : public ThemedWidget {
public:
    static SettingsSwitch& Create(engine::Node node);

    engine::Event<bool> valueChanged;

    bool Value() const { return on; }
    void SetValueWithoutNotify(bool value);

    static constexpr float WIDTH = 76;
    static constexpr float HEIGHT = 44;

protected:
    void OnCreated() override;
    void Update() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    void Draw();

    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    bool on = false;
    float position = 0;
    float inset = 4;
    float slideSeconds = 0.12f;
    float drawnWidth = -1;
};

// A row of buttons of which one is chosen.
class SettingsSegments : public engine::Widget {
public:
    static SettingsSegments& Create(engine::Node node);

    engine::Event<int> selected;

    void SetValues(const std::vector<std::u16string>& labels);
    void SetSelectedWithoutNotify(int index);

private:
    struct Segment {
        engine::Ref<engine::Object> object;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Label> label;
        engine::Ref<ThemedGraphic> labelColor;
    };

    std::vector<Segment> pool;
    int count = 0;
};

// A slider with a strip over the part of its track that the device holds back.
class SettingsSlider : public engine::Widget {
public:
    static SettingsSlider& Create(engine::Node node);

    engine::Event<float> valueChanged;
    engine::Event<> released;

    float Value() const;
    void SetRange(float min, float max);
    void SetValueWithoutNotify(float value);
    // From this value to the slider's own; none for no strip.
    void SetHeldBackFrom(std::optional<float> shown);

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::RectTransform> heldBack;
    std::optional<float> heldBackFrom;
};

// The number of a slider, or the set value muted, a chevron and the value in effect.
class SettingsValueBox : public engine::Widget {
public:
    static SettingsValueBox& Create(engine::Node node);

    void SetText(std::u16string_view value);
    void SetBoth(std::u16string_view set, std::u16string_view shown);

private:
    engine::Ref<engine::Label> value;
    engine::Ref<engine::Label> set;
    engine::Ref<engine::Object> chevron;
    engine::Ref<engine::Label> shown;
};

// The value of a long list, on a button that opens the picker.
class SettingsPickerButton : public engine::Widget {
public:
    static SettingsPickerButton& Create(engine::Node node);

    engine::Event<> clicked;

    void SetText(std::u16string_view text);

private:
    engine::Ref<engine::Label> value;
};

// The keys of a binding as caps, or the prompt while a key is being taken.
class SettingsKeyCaps : public engine::Widget {
public:
    static SettingsKeyCaps& Create(engine::Node node);

    engine::Event<> clicked;

    void SetKeys(const std::vector<std::string>& keys);
    void SetListening(bool listening, std::u16string_view prompt);

private:
    engine::Ref<engine::Object> caps;
    engine::Ref<engine::Object> listeningLook;
    engine::Ref<engine::Label> prompt;
    std::vector<engine::Ref<engine::Label>> pool;
};

} // namespace qeld
