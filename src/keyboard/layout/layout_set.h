// Sizing records and the set of layouts that the game ships, one for each key arrangement and device mode.
#pragma once

#include "core/options/keyboard_options.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace qeld {

namespace engine {
class JsonView;
}

enum class EKeyboardDeviceMode { MobilePortrait, TabletPortrait, TabletLandscape, Split };

// Percentages of the metric width unless said otherwise; see MetricWidth.
struct LayoutSettings {
    float keyHeightPercent = 12;
    float rowGapPercent = 2;
    float keyGapPercent = 1;
    float cornerRadiusPercent = 1.36f;
    float fontSizePercent = 4.8f;
    // On large screens, when above 0: the font size as a fraction of the key height.
    float largeScreenFontToKeyHeight = 0;
    float largeScreenWordKeyFontScale = 1;
    // Of the keyboard's width.
    float paddingHorizontalPercent = 0.8f;
    float paddingTopPercent = 1.6f;
    float paddingBottomPercent = 12;
    bool staggerLetterRows = false;
    // When above 0: the fixed width of one key unit.
    float keyWidthPercent = 0;
    // The segments of a row are spread apart over the keyboard's width.
    bool splitLayout = false;
    // Keys keep a physical size: the percentages are measured at most at ReferenceWidthDp.
    bool fixedKeySize = false;
    float referenceWidthDp = 580;

    float MetricWidth(float contentWidth, float dpi) const;
    float LegendSizePercent(bool largeScreen) const;
    float WordKeyFontScale(bool largeScreen) const;

    bool operator==(const LayoutSettings&) const = default;
};

void FromJson(const engine::JsonView& view, LayoutSettings& settings);

// A layout text asset and how to size it.
struct LayoutProfile {
    std::string layoutName;
    std::string layoutText;
    LayoutSettings settings;

    bool operator==(const LayoutProfile&) const = default;
};

// As the layout set's file names them.
std::string_view LayoutName(EKeyboardLayout layout);
std::string_view ModeName(EKeyboardDeviceMode mode);

class KeyboardLayoutSet {
public:
    static constexpr std::string_view RESOURCE_PATH = "Keyboard/KeyboardLayoutSet.json";

    // Throws an error that names the file and the field.
    static KeyboardLayoutSet Load(std::string_view path = RESOURCE_PATH);

    // A layout other than the three reads as QWERTY, a mode other than the first three as Split.
    const std::optional<LayoutProfile>& Resolve(EKeyboardLayout layout, EKeyboardDeviceMode mode) const;

    template <class T>
    static const T& Pick(EKeyboardDeviceMode mode, const T& mobilePortrait, const T& tabletPortrait,
                         const T& tabletLandscape, const T& split) {
        switch (mode) {
        case EKeyboardDeviceMode::MobilePortrait: return mobilePortrait;
        case EKeyboardDeviceMode::TabletPortrait: return tabletPortrait;
        case EKeyboardDeviceMode::TabletLandscape: return tabletLandscape;
        default: return split;
        }
    }

    // Rows of arrangements, columns of modes; any may be empty.
    std::array<std::array<std::optional<LayoutProfile>, 4>, 3> profiles;
};

} // namespace qeld
