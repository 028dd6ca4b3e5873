// The keyboard's layout side: building keys from the active profile, and keeping them in step with the
// screen.
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/device/device.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"

#include <algorithm>

namespace qeld {

// Needs a device, which GenerateLayout checks first, and reads the stored cutouts, which it
// refreshes just before. The last total height is 0 until a first build has succeeded.
KeyboardGeometryInput Keyboard::GeometryInput(const KeyRows& rows, const LayoutSettings& settings) const {
    const engine::Device& device = *engine::Device::Inst();
    return {.rows = rows,
            .settings = settings,
            .width = GetRect().Size().x,
            .dpi = ScreenDpi(),
            .screen = engine::Vec2(device.ScreenSize()),
            .safeArea = device.SafeArea(),
            .cutouts = cutouts,
            .bottomCornerRadius = device.CornerRadius(),
            .addSafeAreaInsets = addSafeAreaInsets,
            .fitAroundNotch = fitAroundNotch,
            .bottomMarginMillimeters = look.tuning.bottomMarginMillimeters,
            .squish = squish,
            .lastTotalHeight = geometry ? geometry->totalHeight : 0,
            .landscape = IsLandscape(),
            .largeScreen = KeyboardLayoutResolver::IsWideScreen(DisplayFacts::OfDevice(),
                                                                KeyboardLayoutResolver::PORTRAIT_SLOT),
            .screenEdgeZonePercent = look.tuning.screenEdgeZonePercent};
}

// Works out the new geometry before touching the keys, so an early return leaves the last build's
// keys, size and geometry in place.
void Keyboard::GenerateLayout() {
    const engine::Device* device = engine::Device::Inst();
    const LayoutProfile& profile = ActiveProfile();
    if (!device || profile.layoutText.empty())
        return;
    const KeyRows rows = ParseLayout(profile.layoutText, profile.layoutName);
    cutouts = device->DisplayCutouts();
    std::optional<KeyboardGeometry> built = ComputeKeyboardGeometry(GeometryInput(rows, profile.settings));
    // No room for keys keeps the last build.
    if (!built)
        return;
    // Held keys are released while they still have their old roles; PlaceKeys then gives the same
    // objects new ones and forgets their pointers.
    ResetInteraction();
    background.SetColor(ActiveColorScheme().background);
    PlaceKeys(*built);
    lastLayoutWidth = GetRect().Size().x;
    lastLayoutSafeArea = device->SafeArea();
    geometryLandscape = IsLandscape();
    engine::RectTransform& rect = GetRect();
    rect.SetSizeDelta({rect.SizeDelta().x, built->totalHeight});
    geometry = std::move(built);
    // Setup has made the placed keys available and unfaded again, so an earlier filter no longer
    // shows on them.
    filterApplied = false;
    nextClipboardPollTime = 0;
    UpdateContextKeys();
    UpdateKeyFilter();
    RefreshHapticRegion();
    // The backlight copies this list, so it must be handed over again after a placing; listeners
    // are told last, when the keys and geometry are complete.
    rgb.OnLayoutGenerated(activeKeys);
    layoutGenerated.Raise();
}

// Keys are reused by position and hidden when left over: a pool of 40 grows to 45 for a layout of
// 45 keys, and a later one of 30 leaves 15 hidden.
void Keyboard::PlaceKeys(const KeyboardGeometry& built) {
    for (KeyboardKey* key : pool)
        key->Owner().SetActive(false);
    activeKeys.clear();
    contextKeys.clear();
    const KeyboardColorScheme& scheme = ActiveColorScheme();
    for (size_t i = 0; i < built.keys.size(); ++i) {
        if (i == pool.size())
            pool.push_back(&KeyboardKey::Create(engine::Node(GetRect()), faceMaterial));
        KeyboardKey& key = *pool[i];
        const KeyPlacement& place = built.keys[i];
        // Setup must come first, since SetFontSize fits the label by the role that it sets.
        key.Setup(*this, place.key, UppercaseLetters());
        key.SetRect(place.x, place.y, place.width, place.height);
        key.SetVisualGap(built.keyGap, built.rowGap);
        key.SetCornerRadius(built.cornerRadius);
        key.SetFontSize(KeyboardKeyUtil::IsWordKey(place.key) ? built.wordKeyFontSize : built.keyFontSize);
        key.SetColors(scheme.GetColor(KeyboardKeyUtil::GetColorClass(place.key)), scheme.pressed,
                      scheme.text);
        key.Owner().SetActive(true);
        activeKeys.push_back(&key);
        if (place.key == EKeyboardKey::Redo || place.key == EKeyboardKey::Copy ||
            place.key == EKeyboardKey::Paste)
            contextKeys.push_back(&key);
    }
    UpdateLetterCase();
    FitWordKeys();
}

// Picks from the active keys, as a hidden key may still hold a word that would shrink the row.
// With no word keys the empty list is passed on and ignored.
void Keyboard::FitWordKeys() {
    std::vector<KeyboardKey*> words;
    std::ranges::copy_if(activeKeys, std::back_inserter(words),
                         [](const KeyboardKey* key) { return KeyboardKeyUtil::IsWordKey(key->Key()); });
    KeyboardKey::FitWordRow(words);
}

void Keyboard::ResetInteraction() {
    ReleaseHeldKeys();
}

} // namespace qeld
