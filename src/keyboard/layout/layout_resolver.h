// Chooses, for each way up, the layout profile that suits the device: its physical width, its density and
// whether its screen is nearly square (a foldable).
//
// The rules are plain functions of a DisplayFacts, so that any device can be asked about; what kind of screen
// it is, ScreenClass decides, and the resolver names those answers as its own.
#pragma once

#include "keyboard/layout/layout_set.h"
#include "platform/screen_class.h"

namespace qeld {

class Keyboard;

namespace KeyboardLayoutResolver {

using ScreenClass::LANDSCAPE_SLOT;
using ScreenClass::PORTRAIT_SLOT;
inline constexpr float MAX_SCREEN_COVERAGE = 0.66f;

// Loaded once; none when the set cannot be read, which is logged once.
const KeyboardLayoutSet* Set();

using ScreenClass::CurrentSlot;
using ScreenClass::IsFoldable;
using ScreenClass::IsLargeScreenDevice;
using ScreenClass::IsWideScreen;
using ScreenClass::NativeDisplayPx;
using ScreenClass::PhysicalWidthMm;
using ScreenClass::ScreenDpi;
using ScreenClass::Squareness;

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
