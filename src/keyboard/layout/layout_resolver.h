// Chooses, for each way up, the layout profile that suits the device: its physical width, its density and
// whether its screen is nearly square (a foldable).
//
// The rules are plain functions of a DisplayFacts, so that any device can be asked about; the overloads
// without one measure the device the game runs on.
#pragma once

#include "engine/base/math/math.h"
#include "keyboard/layout/layout_set.h"

namespace qeld {

class Keyboard;

struct DisplayFacts {
    engine::Vec2i screen{0};
    // 0 or less when unknown.
    float dpi = 0;
    // The panel's resolution; 0 when unknown.
    engine::Vec2i native{0};

    static DisplayFacts OfDevice();
};

namespace KeyboardLayoutResolver {

inline constexpr int PORTRAIT_SLOT = 0;
inline constexpr int LANDSCAPE_SLOT = 1;
inline constexpr float PHONE_TABLET_WIDTH_THRESHOLD_MM = 100;
inline constexpr float FOLDABLE_SQUARENESS_THRESHOLD = 0.8f;
inline constexpr float MAX_SCREEN_COVERAGE = 0.66f;
inline constexpr float FALLBACK_SCREEN_DPI = 326;

// Loaded once; none when the set cannot be read, which is logged once.
const KeyboardLayoutSet* Set();

int CurrentSlot(const DisplayFacts& facts);
float ScreenDpi(const DisplayFacts& facts);
engine::Vec2i NativeDisplayPx(const DisplayFacts& facts);
float Squareness(const DisplayFacts& facts);
bool IsFoldable(const DisplayFacts& facts);
float PhysicalWidthMm(const DisplayFacts& facts, int slot);
bool IsWideScreen(const DisplayFacts& facts, int slot);
bool IsLargeScreenDevice(const DisplayFacts& facts);
bool IsLargeScreenDevice();

// Estimated share of the screen's height that the keyboard covers; +infinity without a usable profile.
float Coverage(const LayoutProfile* profile, const DisplayFacts& facts, int slot);
bool IsModeAvailable(const LayoutProfile* profile, EKeyboardDeviceMode mode, const DisplayFacts& facts,
                     int slot);
EKeyboardDeviceMode PreferredMode(const DisplayFacts& facts, int slot);
EKeyboardDeviceMode ChooseDefaultMode(const KeyboardLayoutSet& set, EKeyboardLayout layout,
                                      const DisplayFacts& facts, int slot);

const LayoutProfile* Resolve(EKeyboardLayout layout, EKeyboardDeviceMode mode);
// Gives the keyboard the profiles of both ways up. True when they changed.
bool ApplyTo(Keyboard& keyboard, EKeyboardLayout layout);

} // namespace KeyboardLayoutResolver

} // namespace qeld
