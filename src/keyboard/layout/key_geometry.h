// Turns a parsed layout into sized and placed keys: paddings clear of the notch and the rounded corners, the
// width of one key unit, key heights, gaps and font sizes, spare width shared out among the keys that may
// grow, staggered letter rows and split blocks.
//
// Lengths are in the keyboard's units, which are screen pixels here. y counts down from the keyboard's top.
#pragma once

#include "engine/base/math/math.h"
#include "keyboard/layout/layout_set.h"
#include "keyboard/layout/layout_text.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld {

struct KeyboardGeometryInput {
    const KeyRows& rows;
    const LayoutSettings& settings;
    float width = 0;
    float dpi = 326;
    engine::Vec2 screen{0};
    engine::Rect safeArea{};
    std::span<const engine::Rect> cutouts;
    float bottomCornerRadius = 0;
    bool addSafeAreaInsets = true;
    bool fitAroundNotch = true;
    float bottomMarginMillimeters = 3;
    float squish = 0;
    // Of the build before, to tell which cutouts lie beside the keyboard; 0 for the first.
    float lastTotalHeight = 0;
    bool landscape = false;
    bool largeScreen = false;
    float screenEdgeZonePercent = 2;
};

struct KeyPlacement {
    EKeyboardKey key{};
    // The touch rectangle, which covers half of each gap around the key.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct KeyboardGeometry {
    std::vector<KeyPlacement> keys;
    float keyGap = 0;
    float rowGap = 0;
    float cornerRadius = 0;
    // Before squish, of ordinary keys and of the word keys.
    float fontSize = 0;
    float keyFontSize = 0;
    float wordKeyFontSize = 0;
    float totalHeight = 0;
    float edgeZoneBottom = 0;
    float edgeZoneLeft = 0;
    float edgeZoneRight = 0;
};

namespace KeyUnits {
float PreferredUnits(EKeyboardKey key);
bool IsGrower(EKeyboardKey key, bool split);
float MaxUnits(EKeyboardKey key, bool split, bool landscape);
// The bottom margin that keeps a key of corner radius r, standing kx from the screen's edge, inside a screen
// corner of radius R.
float CornerClearance(float R, float r, float kx);
} // namespace KeyUnits

// None when there are no rows, or no room for keys (a width or key unit of 0 or less).
std::optional<KeyboardGeometry> ComputeKeyboardGeometry(const KeyboardGeometryInput& input);

} // namespace qeld
