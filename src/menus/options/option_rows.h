#pragma once

#include "core/options/option_so.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "menus/options/option_row_values.h"
#include "ui/widgets/tooltip_info.h"

#include <functional>
#include <memory>
#include <optional>

namespace qeld {

class CodeInputField;
class ColoredButton;
class SettingsPicker;
class SettingsSlider;

namespace engine {
class Label;
} // namespace engine

// What the rows of the desktop option page share with their page.
struct OptionRowServices {
    // The page's one list, opened for a dropdown.
    engine::Ref<SettingsPicker> picker;
    // The game's hotkeys, held off while a binding listens.
    engine::Ref<engine::Component> hotkeys;
};

// One option of the desktop option page: its name, the control that edits it, and its tooltip on hover.
// Every change goes through OptionHolder::SetOption; the page calls UpdateValue when the option changed.
class OptionRow : public engine::Widget, public ITooltipHandler {
public:
    explicit OptionRow(const OptionSO& option) : option(option) {}

    // A row of the kind that the option's kind asks for, under `parent`.
    static OptionRow& Create(engine::Node parent, const OptionSO& option, const OptionRowServices& services);

    const OptionSO& option;

    virtual void UpdateValue() = 0;

    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override;

protected:
    engine::Node Control() const;
};

// A button whose label is the value; a click moves to the next value.
class CycleOptionRow : public OptionRow {
public:
    CycleOptionRow(const OptionSO& option, ColoredButton& button);
    void UpdateValue() override;

private:
    void Clicked();
    engine::Ref<ColoredButton> button;
};

// A button that opens the list of values; separators and empty entries cannot be chosen.
class DropdownOptionRow : public OptionRow {
public:
    DropdownOptionRow(const OptionSO& option, ColoredButton& button, SettingsPicker& picker);
    void UpdateValue() override;

private:
    void Open();
    engine::Ref<ColoredButton> button;
    engine::Ref<SettingsPicker> picker;
    engine::Subscription chosen;
};

// A slider beside a field for its number. "UI size" writes only when the slider is let go.
class SliderOptionRow : public OptionRow {
public:
    SliderOptionRow(const OptionSO& option, SettingsSlider& slider, CodeInputField& field);
    void UpdateValue() override;

    bool changeOnlyOnRelease = false;

private:
    void ChangeValue(float value);
    void EndEdit(const std::u16string& text);

    engine::Ref<SettingsSlider> slider;
    engine::Ref<CodeInputField> field;
    int decimals = 0;
    float previous = 0;
};

// A button that shows the binding and, once clicked, takes the next combination pressed. The game's hotkeys
// rest meanwhile, so that a key being bound does nothing else, and wake the frame after.
class KeyBindOptionRow : public OptionRow {
public:
    KeyBindOptionRow(const OptionSO& option, ColoredButton& button, engine::Ref<engine::Component> hotkeys);
    void UpdateValue() override;
    bool IsListening() const { return capture.has_value(); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Clicked();
    void StopListening();

    engine::Ref<ColoredButton> button;
    engine::Ref<engine::Component> hotkeys;
    std::optional<OptionRowValues::DesktopKeyCapture> capture;
    std::int64_t listenFrom = 0;
    std::optional<std::int64_t> giveBackAt;
    bool hotkeysWereEnabled = true;
};

} // namespace qeld
