/*
 * Keeps settings controls and stored options in step, with one binding class per kind of control.
 * A control's event reaches a private handler or a callback from the constructor, and choices are
 * written through OptionHolder. RefreshValue goes the other way: it reads the stored value and
 * sets the control. Switch, segments and slider are set without notifying, so a refresh does not
 * count as a choice. Key bindings also have a listening state, in which a KeyCapture is fed until
 * it yields a combination.
 */
#include "menus/settings/settings_bindings.h"

#include "core/options/option_holder.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "menus/settings/settings_controls.h"
#include "menus/settings/settings_row.h"
#include "ui/scale/ui_scale.h"

#include <algorithm>

namespace qeld {

using namespace SettingsValues;

// The option is held by reference and must outlive the binding. The derived classes' handlers
// capture `this`, so a binding must stay at its address while it watches a control.
SettingsOptionBinding::SettingsOptionBinding(const OptionSO& option, SettingsOptionRow& row)
    : option(option), row(&row) {}

std::string SettingsOptionBinding::ShownValue() const {
    return OptionHolder::GetString(OptionName(), "");
}

void SettingsOptionBinding::RefreshTexts() {
    if (row)
        row->SetTexts(NameOf(option), DescriptionOf(option));
    RefreshValue();
}

// Switch

SettingsSwitchBinding::SettingsSwitchBinding(const OptionSO& option, SettingsOptionRow& row,
                                             SettingsSwitch& control)
    : SettingsOptionBinding(option, row), control(&control) {
    Watch(control.valueChanged.Subscribe([this](bool) { Toggle(); }));
}

void SettingsSwitchBinding::RefreshValue() {
    // Any stored text other than "enabled" shows as off, including the empty text used when there
    // is no value.
    if (control)
        control->SetValueWithoutNotify(ShownValue() == "enabled");
}

// The stored text decides, not the switch: what the switch shows may be stale.
void SettingsSwitchBinding::Toggle() {
    if (const std::optional<std::string> next = NextCycleValue(option, ShownValue()))
        OptionHolder::SetOptionForTheRun(OptionName(), *next);
    // Puts the switch back on the stored value, even when there was no next value to write.
    RefreshValue();
}

// Segments

SettingsSegmentsBinding::SettingsSegmentsBinding(const OptionSO& option, SettingsOptionRow& row,
                                                 SettingsSegments& control)
    : SettingsOptionBinding(option, row), control(&control) {
    Watch(control.selected.Subscribe([this](int index) { Choose(index); }));
}

void SettingsSegmentsBinding::RefreshValue() {
    if (!control)
        return;
    std::vector<std::u16string> labels;
    for (const std::string& value : option.options)
        labels.push_back(ValueText(option, value));
    control->SetValues(labels);
    const auto found = std::ranges::find(option.options, ShownValue());
    // A stored value that is not among the options selects no segment, given as -1.
    control->SetSelectedWithoutNotify(found == option.options.end() ? -1
                                                                    : int(found - option.options.begin()));
}

void SettingsSegmentsBinding::Choose(int index) {
    if (index < 0 || index >= std::ssize(option.options))
        return;
    // Choosing the segment that is already stored writes nothing, so the option's subscribers are
    // not run for it.
    if (ShownValue() != option.options[index])
        OptionHolder::SetOptionForTheRun(OptionName(), option.options[index]);
    RefreshValue();
}

// Slider

SettingsSliderBinding::SettingsSliderBinding(const OptionSO& option, SettingsOptionRow& row,
                                             SettingsSlider& control, SettingsValueBox& valueBox)
    : SettingsOptionBinding(option, row),
      control(&control),
      valueBox(&valueBox),
      format(SliderFormat::Of(option)),
      setOnRelease(UIScale::IsSizeOption(option.optionName)) {
    control.SetRange(option.min, Max());
    Watch(control.valueChanged.Subscribe([this](float value) { Change(value); }));
    // For the interface sizes, Change only remembers the value in `held`, and this is where it is
    // written. Other options were already written during the drag.
    Watch(control.released.Subscribe([this] {
        if (setOnRelease)
            Set(held);
    }));
}

float SettingsSliderBinding::Max() const {
    return setOnRelease ? UIScale::SettingMax(option.max) : option.max;
}

void SettingsSliderBinding::RefreshValue() {
    if (!control)
        return;
    // The range is set before the value, and Max is asked again on each refresh because for size
    // options it comes from UIScale.
    control->SetRange(option.min, Max());
    // A stored value above Max is shown as Max but not written back: 1.5 with a Max of 1.2 shows
    // 1.2.
    const float value = std::min(OptionHolder::GetFloat(OptionName(), 0), Max());
    control->SetValueWithoutNotify(value);
    ShowValue(value);
    // Both start from the shown value, so letting go without moving the slider finds no difference
    // in Set and writes nothing.
    previous = held = value;
}

void SettingsSliderBinding::Change(float value) {
    // Snapping comes first, so that movements within one step give the same number and Set can
    // drop the repeats by plain comparison.
    value = SnapSliderValue(value, option.stepSize, option.min, Max());
    ShowValue(value);
    if (setOnRelease)
        held = value;
    else
        Set(value);
}

void SettingsSliderBinding::Set(float value) {
    if (value == previous)
        return;
    // Updated before the write: if the write leads to a refresh, the value which that refresh puts
    // in `previous` must stand.
    previous = value;
    OptionHolder::SetOptionForTheRun(OptionName(), value);
}

void SettingsSliderBinding::ShowValue(float value) {
    const float shown = setOnRelease ? UIScale::ShownSize(OptionName(), value) : value;
    // A size can be set higher than the interface can show. With 1.4 set and 1.2 shown, the box
    // gets both numbers and the slider is marked as held back from 1.2. Otherwise the nullopt
    // below clears an earlier mark.
    if (setOnRelease && shown < value) {
        valueBox->SetBoth(format.Format(value), format.Format(shown));
        control->SetHeldBackFrom(shown);
    } else {
        valueBox->SetText(format.Format(value));
        control->SetHeldBackFrom(std::nullopt);
    }
}

// Picker

SettingsPickerBinding::SettingsPickerBinding(const OptionSO& option, SettingsOptionRow& row,
                                             SettingsPickerButton& button, OpenList openList)
    : SettingsOptionBinding(option, row), button(&button) {
    Watch(button.clicked.Subscribe([this, openList] { openList(*this); }));
}

void SettingsPickerBinding::RefreshValue() {
    if (button)
        button->SetText(ValueText(option, ShownValue()));
}

std::vector<std::u16string> SettingsPickerBinding::Labels() const {
    std::vector<std::u16string> labels;
    for (const std::string& value : Values())
        labels.push_back(ValueText(option, value));
    return labels;
}

int SettingsPickerBinding::CurrentIndex() const {
    const auto found = std::ranges::find(Values(), ShownValue());
    return found == Values().end() ? -1 : int(found - Values().begin());
}

void SettingsPickerBinding::Pick(int index) {
    // Empty values stay in the list, so that its positions match those of Labels, but they cannot
    // be picked.
    if (index < 0 || index >= std::ssize(Values()) || Values()[index].empty())
        return;
    if (ShownValue() != Values()[index])
        OptionHolder::SetOptionForTheRun(OptionName(), Values()[index]);
    RefreshValue();
}

// Key binding

SettingsKeyBinding::SettingsKeyBinding(const OptionSO& option, SettingsOptionRow& row, SettingsKeyCaps& caps,
                                       Pressed pressed)
    : SettingsOptionBinding(option, row), caps(&caps) {
    Watch(caps.clicked.Subscribe([this, pressed] { pressed(*this); }));
}

void SettingsKeyBinding::RefreshValue() {
    if (!caps)
        return;
    const std::string text = OptionHolder::GetKeyCombination(OptionName()).ToString();
    std::vector<std::string> keys;
    // One cap for each part between spaces: "A B" gives the caps "A" and "B". Skipping empty parts
    // means an empty text gives no caps.
    for (std::string_view part : engine::Split(text, " ")) {
        if (!part.empty())
            keys.emplace_back(part);
    }
    caps->SetKeys(keys);
}

void SettingsKeyBinding::StartListening() {
    // Replaces a capture that is already running, so keys gathered earlier are dropped.
    capture.emplace(option.canBeMouseButton);
    if (caps)
        caps->SetListening(true, engine::ToUtf16(KeyCapture::PROMPT));
}

void SettingsKeyBinding::StopListening() {
    capture.reset();
    if (caps)
        caps->SetListening(false, engine::ToUtf16(KeyCapture::PROMPT));
    // Comes after listening is switched off, to put the stored combination back in place of the
    // prompt.
    RefreshValue();
}

bool SettingsKeyBinding::Listen(const KeyCapture::Keys& keys) {
    if (!capture)
        return false;
    const KeyCapture::Result result = capture->Listen(keys);
    if (caps)
        caps->SetListening(true, engine::ToUtf16(result.prompt));
    if (!result.taken)
        return false;
    // Writing does not end the listening: the capture stays, already emptied, until StopListening
    // is called.
    OptionHolder::SetOptionForTheRun(OptionName(), *result.taken);
    return true;
}

} // namespace qeld
