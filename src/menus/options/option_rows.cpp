/*
 * Builds the widgets of an option's row and ties them to the stored option in both directions.
 * OptionRow::Create lays out the title and control, then adds the row class for the option's kind;
 * that class's constructor subscribes to its control and shows the stored value. An edit travels
 * from the control to OptionHolder, and UpdateValue carries the stored value back to the control.
 * For that reason the button rows don't change their own label when a value is chosen, but rely on
 * UpdateValue being called after the write.
 */
#include "menus/options/option_rows.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "editor/field/code_input_field.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "menus/settings/settings_controls.h"
#include "menus/settings/settings_picker.h"
#include "menus/settings/settings_values.h"
#include "ui/layout/layout_elements.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;
using namespace OptionRowValues;

constexpr float ROW_HEIGHT = 64;
constexpr float CONTROL_WIDTH = 360;
constexpr float FIELD_WIDTH = 90;
constexpr float FIELD_HEIGHT = 44;
constexpr float SLIDER_WIDTH = 250;
const FieldLook NUMBER_LOOK{.format = {.size = 20, .richText = false},
                            .alignment = TextAlignment::Right,
                            .padding = Edges::Symmetric(10, 8)};
constexpr float PICKER_WIDTH = 520;
// Serves both as the marker entry in an option's list and as the localization key of its label.
constexpr std::string_view SEPARATOR = "unofficial_translations_separator";
constexpr std::string_view LISTENING_PROMPT = "<Enter Key>";
constexpr std::string_view RELEASE_ONLY_OPTION = "UI size";

// Returns the control's node, not the row's. Control must stay a direct child of the row, since
// Create finds the row again as the control's parent.
Node MakeRow(Node parent, const OptionSO& option) {
    const Node row = parent.Child(option.optionName).Height(ROW_HEIGHT).CatchRays();
    row.Row({.spacing = style::GAP,
             .padding = Edges::Symmetric(style::PADDING, 0),
             .alignment = Anchor::MiddleLeft,
             .expandHeight = false});
    AddPanel(row.Child("Background").IgnoreLayout().Stretch(), PortColor::Card);
    Label& title = AddPlainLabel(row.Child("Title").Flexible(X), style::BODY);
    title.SetText(SettingsValues::NameOf(option));
    OneLineLabel::Apply(title);
    return row.Child("Control")
        .Width(CONTROL_WIDTH)
        .Row({.spacing = style::GAP,
              .alignment = Anchor::MiddleRight,
              .expandWidth = true,
              .expandHeight = false});
}

ColoredButton& AddValueButton(Node control) {
    return AddFlatTextButton(control.Child("Button").Flexible(X), "", {}, style::MENU_BUTTON);
}

} // namespace

OptionRow& OptionRow::Create(Node parent, const OptionSO& option, const OptionRowServices& services) {
    const Node control = MakeRow(parent, option);
    const Node row(*control.GetRect().ParentRect());
    // The buttons start with an empty label, which each row's constructor fills through
    // UpdateValue.
    switch (option.kind) {
    case OptionKind::Cycle: return row.Add<CycleOptionRow>(option, AddValueButton(control));
    case OptionKind::Dropdown:
        return row.Add<DropdownOptionRow>(option, AddValueButton(control), *services.picker);
    case OptionKind::Slider:
    case OptionKind::PercentSlider: {
        SettingsSlider& slider =
            SettingsSlider::Create(control.Child("Slider").Preferred(X, SLIDER_WIDTH).Flexible(X));
        const Node number = control.Child("Number").Width(FIELD_WIDTH).Height(FIELD_HEIGHT);
        AddPanel(number.Child("Well").Stretch(), PortColor::Well, 10);
        CodeInputField& field = AddCodeInputField(number.Child("Field").Stretch(), NUMBER_LOOK);
        // The field keeps the subscription that captures it, so the text colors follow a change of
        // theme for as long as the field exists.
        field.Keep(ThemeManager::OnThemeChanged(
            [&field](const ColorTheme& theme) { field.SetTextColors(theme.ui.text); }));
        SliderOptionRow& sliderRow = row.Add<SliderOptionRow>(option, slider, field);
        // Set after the constructor has subscribed to the slider, which works because the
        // callbacks read the flag when they run.
        sliderRow.changeOnlyOnRelease = option.optionName == RELEASE_ONLY_OPTION;
        return sliderRow;
    }
    case OptionKind::KeyBind:
        return row.Add<KeyBindOptionRow>(option, AddValueButton(control), services.hotkeys);
    case OptionKind::Hidden: break;
    }
    // Reached for a Hidden option or a kind without a case, so a caller has to leave such options
    // out.
    throw std::invalid_argument("The option " + option.optionName + " has no row on the option page.");
}

// Localized at each call, so the text follows the language in use when the tooltip is asked for.
std::optional<TooltipInfo> OptionRow::GetTooltipInfo(std::function<void()>) {
    if (option.tooltip.empty())
        return std::nullopt;
    return TooltipInfo{.text = Localizer::Localize(option.tooltip), .delay = TooltipInfo::HOVER_DELAY};
}

// Cycle

CycleOptionRow::CycleOptionRow(const OptionSO& option, ColoredButton& button)
    : OptionRow(option), button(&button) {
    Keep(button.OnClick().Subscribe([this] { Clicked(); }));
    UpdateValue();
}

void CycleOptionRow::UpdateValue() {
    button->SetText(SettingsValues::ValueText(option, OptionHolder::GetString(option.optionName)));
}

void CycleOptionRow::Clicked() {
    // An option without entries yields no next value, and the click then writes nothing.
    if (const auto next = NextCycleValue(option.options, OptionHolder::GetString(option.optionName)))
        OptionHolder::SetOptionForTheRun(option.optionName, *next);
}

// Dropdown

DropdownOptionRow::DropdownOptionRow(const OptionSO& option, ColoredButton& button, SettingsPicker& picker)
    : OptionRow(option), button(&button), picker(&picker) {
    Keep(button.OnClick().Subscribe([this] { Open(); }));
    UpdateValue();
}

void DropdownOptionRow::UpdateValue() {
    button->SetText(ToUtf16(OptionHolder::GetString(option.optionName)));
}

// The list is read as it opens, since some are filled after the catalogue loads.
void DropdownOptionRow::Open() {
    std::vector<std::u16string> labels;
    for (const std::string& value : option.options)
        labels.push_back(value == SEPARATOR ? Localizer::Localize(SEPARATOR)
                                            : SettingsValues::ValueText(option, value));
    const auto stored = std::ranges::find(option.options, OptionHolder::GetString(option.optionName));
    // A stored text that is not in the list gives -1, so no entry counts as the current one.
    const int current = stored == option.options.end() ? -1 : int(stored - option.options.begin());
    // The picker is shared by the page's rows, so this row listens for one answer only. If it
    // stayed subscribed, a later choice made for another row would be written to this option too.
    chosen = picker->chosen.Subscribe([this](int index) {
        chosen = {};
        // The list belongs to the option and may have changed since the picker opened, so the
        // index is checked against its present size.
        if (index < 0 || index >= std::ssize(option.options))
            return;
        const std::string& value = option.options[index];
        if (!value.empty() && value != SEPARATOR)
            OptionHolder::SetOptionForTheRun(option.optionName, value);
    });
    // The list is at most PICKER_WIDTH wide and gives way on a narrower picker, leaving the
    // padding free on both sides.
    picker->Open(SettingsValues::NameOf(option), labels, current, false, 0,
                 std::min(PICKER_WIDTH, picker->GetRect().Size().x - 2 * style::PADDING));
}

// Slider

SliderOptionRow::SliderOptionRow(const OptionSO& option, SettingsSlider& slider, CodeInputField& field)
    : OptionRow(option), slider(&slider), field(&field), decimals(SliderDecimals(option.stepSize)) {
    // The range is set before the subscriptions, so that fitting the slider to it cannot reach
    // ChangeValue and write the option.
    slider.SetRange(option.min, option.max);
    Keep(slider.valueChanged.Subscribe([this](float value) {
        if (!changeOnlyOnRelease)
            ChangeValue(value);
        else
            this->field->SetTextWithoutNotify(FormatNumber(value, decimals));
    }));
    Keep(slider.released.Subscribe([this] {
        if (changeOnlyOnRelease)
            ChangeValue(this->slider->Value());
    }));
    Keep(field.onEndEdit.Subscribe([this](const std::u16string& text) { EndEdit(text); }));
    Keep(field.onSubmit.Subscribe([this](const std::u16string& text) { EndEdit(text); }));
    UpdateValue();
}

// Both controls are set without notifying, since a notification from the slider would lead back
// into ChangeValue and write the option again. The slider's own value becomes the one that later
// edits are compared with.
void SliderOptionRow::UpdateValue() {
    const float value = OptionHolder::GetFloat(option.optionName, 0);
    if (slider->Value() != value)
        slider->SetValueWithoutNotify(value);
    field->SetTextWithoutNotify(FormatNumber(value, decimals));
    previous = slider->Value();
}

// Shared by the slider and the field, so a typed number is held to the same step and range as a
// dragged one. Comparing after the snap means that a drag within one step writes nothing, and that
// a submit followed by an end of edit with the same text writes once.
void SliderOptionRow::ChangeValue(float value) {
    const float snapped = SettingsValues::SnapSliderValue(value, option.stepSize, option.min, option.max);
    if (snapped != previous)
        OptionHolder::SetOptionForTheRun(option.optionName, snapped);
    previous = snapped;
}

void SliderOptionRow::EndEdit(const std::u16string& text) {
    if (const std::optional<float> typed = ParseNumberField(text))
        return ChangeValue(*typed);
    // Text that is no number is replaced by the last value, so for example "1.2.3" does not stay
    // in the field.
    field->SetTextWithoutNotify(FormatNumber(previous, decimals));
}

// Key binding

KeyBindOptionRow::KeyBindOptionRow(const OptionSO& option, ColoredButton& button, Ref<Component> hotkeys)
    : OptionRow(option), button(&button), hotkeys(hotkeys) {
    Keep(button.OnClick().Subscribe([this] { Clicked(); }));
    UpdateValue();
}

void KeyBindOptionRow::UpdateValue() {
    // While a capture runs, the button shows the prompt or the keys so far, and a refresh from
    // elsewhere must not overwrite them.
    if (!capture)
        button->SetText(ToUtf16(OptionHolder::GetKeyCombination(option.optionName).ToString()));
}

void KeyBindOptionRow::Clicked() {
    if (capture)
        return;
    capture.emplace(option.canBeMouseButton);
    // A click in frame 10 listens from frame 11, so the mouse press that started the capture is
    // not itself taken as the binding.
    listenFrom = Time::FrameCount() + 1;
    giveBackAt.reset();
    if (hotkeys) {
        // The former state is remembered, because hotkeys that were already off must stay off
        // after the capture.
        hotkeysWereEnabled = hotkeys->IsEnabled();
        hotkeys->SetEnabled(false);
    }
    button->SetText(ToUtf16(LISTENING_PROMPT));
}

void KeyBindOptionRow::Update() {
    // Runs before the early return below, since by the time the hotkeys are due back there is no
    // capture any more.
    if (giveBackAt && Time::FrameCount() >= *giveBackAt) {
        giveBackAt.reset();
        if (hotkeys && !capture)
            hotkeys->SetEnabled(hotkeysWereEnabled);
    }
    const Input& input = *Input::Inst();
    if (!capture || Time::FrameCount() < listenFrom || !input.AnyKeyOrButtonWentDown())
        return;
    const auto [combination, complete] =
        capture->Listen({.wentDown = [&](KeyCode key) { return input.WentDown(key); }});
    button->SetText(ToUtf16(combination.ToString()));
    if (!complete)
        return;
    // The capture has to end before the write, or UpdateValue would skip the button and the new
    // binding would not show. The combination is a copy and outlives the capture.
    StopListening();
    OptionHolder::SetOptionForTheRun(option.optionName, combination);
}

void KeyBindOptionRow::StopListening() {
    capture.reset();
    // The key that ended the capture is still down this frame, and must not also run its shortcut.
    giveBackAt = Time::FrameCount() + 1;
    UpdateValue();
}

// Gives the hotkeys back at once instead of leaving it to a later Update, and drops the unfinished
// combination without writing it.
void KeyBindOptionRow::OnDisable() {
    if (capture) {
        StopListening();
        if (hotkeys)
            hotkeys->SetEnabled(hotkeysWereEnabled);
    }
}

} // namespace qeld
