/*
 * Keeps a layout and a device mode for each way up and gives the keyboard the profiles they
 * resolve to. Start fills both slots from the device's defaults; after that the buttons change the
 * slot of the present way up, and LateUpdate watches for a turn or a new screen size.
 * RefreshModeButtons then checks the slot's mode against the screen, replaces it if it is not
 * available, and updates the mode buttons. LayoutDiagnostics writes the report from the same
 * resolver calls that decide availability.
 */
#include "keyboard/preview/keyboard_layout_switcher.h"

#include "engine/base/log.h"
#include "engine/base/text/unicode.h"
#include "engine/device/device.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/preview/keyboard_test_field.h"
#include "keyboard/widget/keyboard.h"
#include "ui/widgets/simple_button.h"
#include "ui/widgets/templates.h"

#include <fmt/format.h>

namespace qeld {
namespace {

// The index ties this list to LAYOUT_KEYS and to Buttons::layouts, which holds three. A further
// layout needs all of them extended, or the loops over LAYOUTS run past the other arrays.
constexpr std::array LAYOUTS{EKeyboardLayout::Qwerty, EKeyboardLayout::Azerty, EKeyboardLayout::Qwertz};
// Tied in the same way to MODE_KEYS and to Buttons::modes, which holds four.
constexpr std::array MODES{EKeyboardDeviceMode::MobilePortrait, EKeyboardDeviceMode::TabletPortrait,
                           EKeyboardDeviceMode::TabletLandscape, EKeyboardDeviceMode::Split};
constexpr std::array<std::string_view, 3> LAYOUT_KEYS{"keyboard_switch_qwerty", "keyboard_switch_azerty",
                                                      "keyboard_switch_qwertz"};
constexpr std::array<std::string_view, 4> MODE_KEYS{"keyboard_switch_phone", "keyboard_switch_tablet",
                                                    "keyboard_switch_wide", "keyboard_switch_split"};
constexpr style::ButtonSize SWITCH_BUTTON{.height = 44, .corner = 10, .fontSize = 15, .iconSize = 20};
constexpr float SWITCH_GAP = 6;

std::string Availability(const DisplayFacts& facts, int slot, EKeyboardLayout layout,
                         EKeyboardDeviceMode mode) {
    const LayoutProfile* profile = KeyboardLayoutResolver::Resolve(layout, mode);
    const bool on = KeyboardLayoutResolver::IsModeAvailable(profile, mode, facts, slot);
    const float coverage = KeyboardLayoutResolver::Coverage(profile, facts, slot);
    // "ON " is padded to the length of "off", so the coverage lines up. A coverage of 0.456 prints
    // as 46%.
    return fmt::format("{}  (cov={:.0f}%)", on ? "ON " : "off", coverage * 100);
}

engine::Node Row(engine::Node parent, std::string name) {
    return parent.Child(std::move(name))
        .Row({.spacing = SWITCH_GAP, .expandWidth = true})
        .Flexible(engine::Y);
}

} // namespace

std::string LayoutDiagnostics(const DisplayFacts& facts, int slot, EKeyboardLayout layout,
                              EKeyboardDeviceMode selected) {
    const engine::Vec2i native = ScreenClass::NativeDisplayPx(facts);
    const float longSide = static_cast<float>(std::max(native.x, native.y));
    // Short side over long side, so turning the device does not change it: 1600 by 2000 gives 0.80
    // either way. A display without a size gives 0 instead of a division by zero. The native size
    // is used here, while the line below prints facts.screen.
    const float square = longSide > 0 ? static_cast<float>(std::min(native.x, native.y)) / longSide : 0;
    // The word comes from the screen's present shape, not from slot, and an exactly square screen
    // counts as landscape.
    std::string report = fmt::format("[{}]  screen={}x{}  dpi={:.0f}\n",
                                     facts.screen.x >= facts.screen.y ? "landscape" : "portrait",
                                     facts.screen.x, facts.screen.y, ScreenClass::ScreenDpi(facts));
    report += fmt::format("widthMm={:.1f} (threshold {:.0f})  ", ScreenClass::PhysicalWidthMm(facts, slot),
                          ScreenClass::PHONE_TABLET_WIDTH_THRESHOLD_MM);
    report += fmt::format("square={:.2f}  foldable={}  wide={}\n", square,
                          longSide > 0 && square >= ScreenClass::FOLDABLE_SQUARENESS_THRESHOLD,
                          ScreenClass::IsWideScreen(facts, slot));
    report += fmt::format("type={}  default={}  selected={}  cap={:.0f}%\n", LayoutName(layout),
                          ModeName(KeyboardLayoutResolver::PreferredMode(facts, slot)), ModeName(selected),
                          KeyboardLayoutResolver::MAX_SCREEN_COVERAGE * 100);
    report += "Mobile        : " + Availability(facts, slot, layout, EKeyboardDeviceMode::MobilePortrait);
    report += "\nSplit         : " + Availability(facts, slot, layout, EKeyboardDeviceMode::Split);
    report += "\nTabletPortrait: " + Availability(facts, slot, layout, EKeyboardDeviceMode::TabletPortrait);
    // The shortened label has 14 characters like the others, which keeps the colons in one column.
    report += "\nTabletLandscpe: " + Availability(facts, slot, layout, EKeyboardDeviceMode::TabletLandscape);
    return report;
}

// The key of each button's text also names its node. Reset shares the row of the layouts, so that
// row has four buttons like the row of the modes.
KeyboardLayoutSwitcher& KeyboardLayoutSwitcher::AddTo(engine::Node node, Keyboard& keyboard) {
    const engine::Node column = node.Column({.spacing = SWITCH_GAP, .expandWidth = true});
    const engine::Node layouts = Row(column, "Layouts");
    const engine::Node modes = Row(column, "Modes");
    Buttons buttons;
    for (size_t i = 0; i < LAYOUTS.size(); ++i)
        buttons.layouts[i] = &AddTextButton(layouts.Child(std::string(LAYOUT_KEYS[i])).Flexible(engine::X),
                                            LAYOUT_KEYS[i], ButtonLook::Regular, SWITCH_BUTTON);
    buttons.reset = &AddTextButton(layouts.Child("Reset").Flexible(engine::X), "keyboard_switch_reset",
                                   ButtonLook::Secondary, SWITCH_BUTTON);
    for (size_t i = 0; i < MODES.size(); ++i)
        buttons.modes[i] = &AddTextButton(modes.Child(std::string(MODE_KEYS[i])).Flexible(engine::X),
                                          MODE_KEYS[i], ButtonLook::Regular, SWITCH_BUTTON);
    return node.Add<KeyboardLayoutSwitcher>(keyboard, buttons);
}

void KeyboardLayoutSwitcher::OnEnable() {
    for (size_t i = 0; i < LAYOUTS.size(); ++i) {
        // The index is captured by value, so each handler keeps its own layout after the loop has
        // ended.
        if (buttons.layouts[i])
            handlers.push_back(buttons.layouts[i]->onClick.Subscribe([this, i] { SetLayout(LAYOUTS[i]); }));
    }
    for (size_t i = 0; i < MODES.size(); ++i) {
        if (buttons.modes[i])
            handlers.push_back(buttons.modes[i]->onClick.Subscribe([this, i] { SetMode(MODES[i]); }));
    }
    if (buttons.reset)
        handlers.push_back(buttons.reset->onClick.Subscribe([this] { ResetSlot(); }));
}

void KeyboardLayoutSwitcher::OnDisable() {
    // Drops the subscriptions, so that enabling the widget again does not leave two handlers on a
    // button.
    handlers.clear();
}

void KeyboardLayoutSwitcher::Start() {
    SetDeviceDefault(KeyboardLayoutResolver::PORTRAIT_SLOT);
    SetDeviceDefault(KeyboardLayoutResolver::LANDSCAPE_SLOT);
    // Index 0 is read as portrait and 1 as landscape, so PORTRAIT_SLOT and LANDSCAPE_SLOT must
    // keep those values.
    const LayoutProfile* portrait = KeyboardLayoutResolver::Resolve(slotType[0], slotMode[0]);
    const LayoutProfile* landscape = KeyboardLayoutResolver::Resolve(slotType[1], slotMode[1]);
    // Both profiles go in together or not at all; if either is missing, the keyboard keeps what it
    // has.
    if (portrait && landscape)
        keyboard.SetProfiles(*portrait, *landscape);
    // Comes last because it may replace the mode just set for the present slot and give the
    // keyboard another profile.
    RefreshModeButtons();
}

// Overwrites both the layout and the mode of the slot but does not touch the keyboard; callers
// pass the result on with GiveProfile or SetProfiles. The layout follows the system language, and
// the mode is the preferred one if that layout is available in it, otherwise TabletLandscape.
void KeyboardLayoutSwitcher::SetDeviceDefault(int slot) {
    const engine::Device* device = engine::Device::Inst();
    const EKeyboardLayout layout =
        KeyboardLayoutOption::FromSystemLanguage(device ? device->services.Locale() : std::string());
    const DisplayFacts facts = DisplayFacts::OfDevice();
    const EKeyboardDeviceMode preferred = KeyboardLayoutResolver::PreferredMode(facts, slot);
    const bool available = KeyboardLayoutResolver::IsModeAvailable(
        KeyboardLayoutResolver::Resolve(layout, preferred), preferred, facts, slot);
    slotType[static_cast<size_t>(slot)] = layout;
    slotMode[static_cast<size_t>(slot)] = available ? preferred : EKeyboardDeviceMode::TabletLandscape;
}

// When the slot's pair resolves to no profile, the keyboard stays on its present one.
void KeyboardLayoutSwitcher::GiveProfile(int slot) {
    if (const LayoutProfile* profile = KeyboardLayoutResolver::Resolve(SlotLayout(slot), SlotMode(slot)))
        keyboard.SetProfile(*profile);
}

void KeyboardLayoutSwitcher::RefreshModeButtons() {
    const DisplayFacts facts = DisplayFacts::OfDevice();
    const int slot = KeyboardLayoutResolver::CurrentSlot(facts);
    // Recorded before anything else is changed, so that LateUpdate does not see the same turn
    // again in the next frame.
    lastButtonSlot = slot;
    lastScreen = facts.screen;
    const EKeyboardLayout layout = SlotLayout(slot);
    if (!KeyboardLayoutResolver::IsModeAvailable(KeyboardLayoutResolver::Resolve(layout, SlotMode(slot)),
                                                 SlotMode(slot), facts, slot)) {
        // SetDeviceDefault also resets the layout, so the copy taken above is put back: with
        // Azerty chosen on a Qwerty system, the mode changes and Azerty stays. GiveProfile has to
        // follow, as it reads both from the slot.
        SetDeviceDefault(slot);
        slotType[static_cast<size_t>(slot)] = layout;
        GiveProfile(slot);
    }
    // Availability depends on the profile, so each mode is tested with the slot's layout. Another
    // layout or way up can give other answers.
    for (size_t i = 0; i < MODES.size(); ++i) {
        if (buttons.modes[i])
            buttons.modes[i]->SetInteractable(KeyboardLayoutResolver::IsModeAvailable(
                KeyboardLayoutResolver::Resolve(layout, MODES[i]), MODES[i], facts, slot));
    }
    ReportDiagnostics();
}

void KeyboardLayoutSwitcher::LateUpdate() {
    const DisplayFacts facts = DisplayFacts::OfDevice();
    // The size is compared as well as the slot, because a resized window can change which modes
    // are available without changing the way up.
    if (KeyboardLayoutResolver::CurrentSlot(facts) != lastButtonSlot || facts.screen != lastScreen) {
        // The way up changed, so this slot's profile replaces what the keyboard chose by itself.
        const LayoutProfile* portrait = KeyboardLayoutResolver::Resolve(slotType[0], slotMode[0]);
        const LayoutProfile* landscape = KeyboardLayoutResolver::Resolve(slotType[1], slotMode[1]);
        if (portrait && landscape)
            keyboard.SetProfiles(*portrait, *landscape);
        // Runs after SetProfiles, so that a mode the new screen does not allow is replaced in the
        // keyboard too.
        RefreshModeButtons();
    }
}

// Changes the present way up and leaves the other slot alone, so portrait can hold Azerty while
// landscape stays on Qwerty.
void KeyboardLayoutSwitcher::SetLayout(EKeyboardLayout layout) {
    const int slot = KeyboardLayoutResolver::CurrentSlot(DisplayFacts::OfDevice());
    slotType[static_cast<size_t>(slot)] = layout;
    GiveProfile(slot);
}

void KeyboardLayoutSwitcher::SetMode(EKeyboardDeviceMode mode) {
    const int slot = KeyboardLayoutResolver::CurrentSlot(DisplayFacts::OfDevice());
    slotMode[static_cast<size_t>(slot)] = mode;
    GiveProfile(slot);
}

// Undoes both the layout and the mode chosen by hand, for the present way up.
void KeyboardLayoutSwitcher::ResetSlot() {
    const int slot = KeyboardLayoutResolver::CurrentSlot(DisplayFacts::OfDevice());
    SetDeviceDefault(slot);
    GiveProfile(slot);
    ReportDiagnostics();
}

void KeyboardLayoutSwitcher::ReportDiagnostics() {
    const DisplayFacts facts = DisplayFacts::OfDevice();
    const int slot = KeyboardLayoutResolver::CurrentSlot(facts);
    const std::string report = LayoutDiagnostics(facts, slot, SlotLayout(slot), SlotMode(slot));
    engine::LogInfo("{}", report);
    // Only a test field takes the report: any other target holds the player's own text.
    if (auto* field = dynamic_cast<KeyboardTestField*>(keyboard.EditTarget())) {
        // The range covers the field's whole text, so a new report replaces the last one instead
        // of adding to it. Without a target the cast gives null, and the log alone gets the
        // report.
        field->ReplaceRange({0, static_cast<int>(field->Text().size())}, engine::ToUtf16(report));
        // Puts the caret at the start of the report, with nothing selected.
        field->SetSelection({0, 0});
    }
}

} // namespace qeld
