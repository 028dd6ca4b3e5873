// What kind of screen the game runs on: how wide it is in millimetres each way up, and whether it is nearly
// square, as a foldable's. One rule for the keyboard's layouts and for floating code editing.
#pragma once

#include "engine/base/math/math.h"

namespace qeld {

struct DisplayFacts {
    engine::Vec2i screen{0};
    // 0 or less when unknown.
    float dpi = 0;
    // The panel's resolution; 0 when unknown.
    engine::Vec2i native{0};

    static DisplayFacts OfDevice();
};

namespace ScreenClass {

inline constexpr int PORTRAIT_SLOT = 0;
inline constexpr int LANDSCAPE_SLOT = 1;
inline constexpr float PHONE_TABLET_WIDTH_THRESHOLD_MM = 100;
inline constexpr float FOLDABLE_SQUARENESS_THRESHOLD = 0.8f;
inline constexpr float FALLBACK_SCREEN_DPI = 326;

int CurrentSlot(const DisplayFacts& facts);
float ScreenDpi(const DisplayFacts& facts);
engine::Vec2i NativeDisplayPx(const DisplayFacts& facts);
float Squareness(const DisplayFacts& facts);
bool IsFoldable(const DisplayFacts& facts);
// The display's width in that way up.
float PhysicalWidthMm(const DisplayFacts& facts, int slot);
bool IsWideScreen(const DisplayFacts& facts, int slot);
bool IsLargeScreenDevice(const DisplayFacts& facts);
bool IsLargeScreenDevice();

} // namespace ScreenClass

} // namespace qeld
