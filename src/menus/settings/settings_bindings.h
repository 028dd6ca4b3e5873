#pragma once

#include "core/options/option_so.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "menus/settings/key_capture.h"
#include "menus/settings/settings_values.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

class SettingsKeyCaps;
class SettingsOptionRow;
class SettingsPickerButton;
class SettingsSegments;
class SettingsSlider;
class SettingsSwitch;
class SettingsValueBox;

// Connects one row's control to its option: it shows the stored value and writes the player's choice
// through OptionHolder::SetOption, whose subscribers carry out the effect. The screen tells it when the
// option has changed, from here or from anywhere else.
class SettingsOptionBinding {
public:
    SettingsOptionBinding(const OptionSO& option, SettingsOptionRow& row);
    virtual ~SettingsOptionBinding() = default;

    const OptionSO& option;

    const std::string& Category() const { return option.category; }
    const std::string& OptionName() const { return option.optionName; }
    std::string ShownValue() const;
    SettingsOptionRow* Row() const { return row.Get(); }

    void RefreshTexts();
    virtual void RefreshValue() = 0;
    // Stops listening to the control.
    void Release() { subscriptions.clear(); }

protected:
    void Watch(engine::Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

private:
    engine::Ref<SettingsOptionRow> row;
    std::vector<engine::Subscription> subscriptions;
};

class SettingsSwitchBinding : public SettingsOptionBinding {
public:
    SettingsSwitchBinding(const OptionSO& option, SettingsOptionRow& row, SettingsSwitch& control);
    void RefreshValue() override;

private:
    void Toggle();
    engine::Ref<SettingsSwitch> control;
};

class SettingsSegmentsBinding : public SettingsOptionBinding {
public:
    SettingsSegmentsBinding(const OptionSO& option, SettingsOptionRow& row, SettingsSegments& control);
    void RefreshValue() override;

private:
    void Choose(int index);
    engine::Ref<SettingsSegments> control;
};

// The interface sizes are written once, when the finger lifts: each write rebuilds every canvas.
class SettingsSliderBinding : public SettingsOptionBinding {
public:
    SettingsSliderBinding(const OptionSO& option, SettingsOptionRow& row, SettingsSlider& control,
                          SettingsValueBox& valueBox);
    void RefreshValue() override;
    float Max() const;
    const SettingsValues::SliderFormat& Format() const { return format; }

private:
    void Change(float value);
    void Set(float value);
    void ShowValue(float value);

    engine::Ref<SettingsSlider> control;
    engine::Ref<SettingsValueBox> valueBox;
    SettingsValues::SliderFormat format;
    bool setOnRelease;
    float previous = 0;
    float held = 0;
};

class SettingsPickerBinding : public SettingsOptionBinding {
public:
    using OpenList = std::function<void(SettingsPickerBinding&)>;

    SettingsPickerBinding(const OptionSO& option, SettingsOptionRow& row, SettingsPickerButton& button,
                          OpenList openList);
    void RefreshValue() override;

    // Read when the list opens: some lists are filled after the catalogue loads.
    const std::vector<std::string>& Values() const { return option.options; }
    std::vector<std::u16string> Labels() const;
    int CurrentIndex() const;
    void Pick(int index);

private:
    engine::Ref<SettingsPickerButton> button;
};

class SettingsKeyBinding : public SettingsOptionBinding {
public:
    using Pressed = std::function<void(SettingsKeyBinding&)>;

    SettingsKeyBinding(const OptionSO& option, SettingsOptionRow& row, SettingsKeyCaps& caps,
                       Pressed pressed);
    void RefreshValue() override;

    bool IsListening() const { return capture.has_value(); }
    void StartListening();
    void StopListening();
    // Once a frame while listening; true when a combination was written.
    bool Listen(const KeyCapture::Keys& keys);

private:
    engine::Ref<SettingsKeyCaps> caps;
    std::optional<KeyCapture> capture;
};

} // namespace qeld
