/*
 * Picks a device mode for each way up and hands the matching profiles to the keyboard.
 * PreferredMode names the mode that the screen suggests, IsModeAvailable checks it against the
 * profile and the estimated coverage, and ChooseDefaultMode falls back to TabletLandscape when
 * that check fails. ApplyTo runs this for both slots and replaces just what it finds. The layout
 * set is shared and loaded on first use, and the profile pointers from Resolve point into it.
 */
#include "keyboard/layout/layout_resolver.h"

#include "engine/base/log.h"
#include "keyboard/layout/layout_text.h"
#include "keyboard/widget/keyboard.h"

#include <limits>

namespace qeld::KeyboardLayoutResolver {
namespace {

constexpr float INFINITE_COVERAGE = std::numeric_limits<float>::infinity();

std::optional<KeyboardLayoutSet> LoadSet() {
    try {
        return KeyboardLayoutSet::Load();
    } catch (const std::exception& error) {
        engine::LogError(
            "The keyboard found no layout set at {} ({}), and keeps the layout it was built with.",
            KeyboardLayoutSet::RESOURCE_PATH, error.what());
        return std::nullopt;
    }
}

bool Usable(const LayoutProfile* profile) {
    return profile && !profile->layoutText.empty();
}

} // namespace

const KeyboardLayoutSet* Set() {
    // A static local is initialised once, so a failed load is remembered as well and is not tried
    // again.
    static const std::optional<KeyboardLayoutSet> set = LoadSet();
    return set ? &*set : nullptr;
}

float Coverage(const LayoutProfile* profile, const DisplayFacts& facts, int slot) {
    if (!Usable(profile))
        return INFINITE_COVERAGE;
    // The slot decides which side counts as the width, so the result does not depend on how the
    // device is held at the moment.
    const auto shorter = static_cast<float>(std::min(facts.screen.x, facts.screen.y));
    const auto longer = static_cast<float>(std::max(facts.screen.x, facts.screen.y));
    const float width = slot == PORTRAIT_SLOT ? shorter : longer;
    const float height = slot == PORTRAIT_SLOT ? longer : shorter;
    const int rows = CountRows(profile->layoutText);
    if (height <= 0 || rows < 1)
        return INFINITE_COVERAGE;
    const LayoutSettings& s = profile->settings;
    // Padding is a share of the full width, but keys and gaps are shares of the metric width. With
    // the default settings, 5 rows and a 1000 by 2000 screen, portrait has a metric of 984,
    // padding of 136 and keys of about 669, which covers 0.40. Landscape doubles the lengths over
    // half the height: 1.61.
    const float metric = s.MetricWidth(width * (1 - 2 * s.paddingHorizontalPercent / 100), ScreenDpi(facts));
    const float padding = width * (s.paddingTopPercent + s.paddingBottomPercent) / 100;
    const float keys = metric * (s.keyHeightPercent * rows + s.rowGapPercent * (rows - 1)) / 100;
    return (padding + keys) / height;
}

bool IsModeAvailable(const LayoutProfile* profile, EKeyboardDeviceMode mode, const DisplayFacts& facts,
                     int slot) {
    if (!Usable(profile))
        return false;
    switch (mode) {
    case EKeyboardDeviceMode::MobilePortrait: return !IsWideScreen(facts, slot);
    case EKeyboardDeviceMode::TabletLandscape: return true;
    // TabletPortrait and Split must fit. An infinite coverage fails this comparison too.
    default: return IsWideScreen(facts, slot) && Coverage(profile, facts, slot) <= MAX_SCREEN_COVERAGE;
    }
}

EKeyboardDeviceMode PreferredMode(const DisplayFacts& facts, int slot) {
    // Comes before the slot test, so a foldable prefers Split both ways up.
    if (IsFoldable(facts))
        return EKeyboardDeviceMode::Split;
    if (slot == LANDSCAPE_SLOT)
        return EKeyboardDeviceMode::TabletLandscape;
    if (PhysicalWidthMm(facts, slot) >= ScreenClass::PHONE_TABLET_WIDTH_THRESHOLD_MM)
        return EKeyboardDeviceMode::TabletPortrait;
    return EKeyboardDeviceMode::MobilePortrait;
}

EKeyboardDeviceMode ChooseDefaultMode(const KeyboardLayoutSet& set, EKeyboardLayout layout,
                                      const DisplayFacts& facts, int slot) {
    const EKeyboardDeviceMode preferred = PreferredMode(facts, slot);
    const std::optional<LayoutProfile>& profile = set.Resolve(layout, preferred);
    return IsModeAvailable(profile ? &*profile : nullptr, preferred, facts, slot)
               ? preferred
               : EKeyboardDeviceMode::TabletLandscape;
}

const LayoutProfile* Resolve(EKeyboardLayout layout, EKeyboardDeviceMode mode) {
    const KeyboardLayoutSet* set = Set();
    if (!set)
        return nullptr;
    const std::optional<LayoutProfile>& profile = set->Resolve(layout, mode);
    return profile ? &*profile : nullptr;
}

bool ApplyTo(Keyboard& keyboard, EKeyboardLayout layout) {
    const KeyboardLayoutSet* set = Set();
    if (!set)
        return false;
    const DisplayFacts facts = DisplayFacts::OfDevice();
    const LayoutProfile* portrait = Resolve(layout, ChooseDefaultMode(*set, layout, facts, PORTRAIT_SLOT));
    const LayoutProfile* landscape = Resolve(layout, ChooseDefaultMode(*set, layout, facts, LANDSCAPE_SLOT));
    // A slot without a profile keeps the one that the keyboard has, so one missing entry does not
    // hold back the other slot.
    LayoutProfile newPortrait = portrait ? *portrait : keyboard.PortraitProfile();
    LayoutProfile newLandscape = landscape ? *landscape : keyboard.LandscapeProfile();
    if (newPortrait == keyboard.PortraitProfile() && newLandscape == keyboard.LandscapeProfile())
        return false;
    keyboard.SetProfiles(std::move(newPortrait), std::move(newLandscape));
    return true;
}

} // namespace qeld::KeyboardLayoutResolver
