/*
 * Reads the layout set from JSON and looks profiles up in a table of arrangements by device modes.
 * Load joins the names of a row and a column into an entry's key, then gathers the layout text and
 * the sizing record that the entry names. Row and Column turn enum values into indices for both
 * the name lists and the table, so their order must agree with those lists. The small methods of
 * LayoutSettings turn percentages into the sizes that suit a screen.
 */
#include "keyboard/layout/layout_set.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr float DENSITY_INDEPENDENT_DPI = 160;

constexpr std::array<std::string_view, 3> LAYOUT_NAMES{"Qwerty", "Qwertz", "Azerty"};
constexpr std::array<std::string_view, 4> MODE_NAMES{"MobilePortrait", "TabletPortrait", "TabletLandscape",
                                                     "Split"};
constexpr std::string_view LAYOUT_FOLDER = "Keyboard/Layouts/";

int Row(EKeyboardLayout layout) {
    switch (layout) {
    case EKeyboardLayout::Qwertz: return 1;
    case EKeyboardLayout::Azerty: return 2;
    default: return 0;
    }
}

int Column(EKeyboardDeviceMode mode) {
    const int value = static_cast<int>(mode);
    // Whatever is not one of the first three modes lands in column 3, so the index stays within
    // the table even for a value outside the enum.
    return value >= 0 && value < 3 ? value : 3;
}

} // namespace

std::string_view LayoutName(EKeyboardLayout layout) {
    return LAYOUT_NAMES[static_cast<size_t>(Row(layout))];
}

std::string_view ModeName(EKeyboardDeviceMode mode) {
    return MODE_NAMES[static_cast<size_t>(Column(mode))];
}

float LayoutSettings::MetricWidth(float contentWidth, float dpi) const {
    if (!fixedKeySize)
        return contentWidth;
    // Caps the width, so keys stop growing on wide screens. At 326 dpi, 580 dp make 1181.75
    // pixels: a content width of 2000 is cut to that, while 1000 stays as it is.
    return std::min(contentWidth, referenceWidthDp * dpi / DENSITY_INDEPENDENT_DPI);
}

float LayoutSettings::LegendSizePercent(bool largeScreen) const {
    // The fraction is multiplied by a percentage and so gives a percentage of the metric width
    // again: 0.4 of a key height of 12 is 4.8.
    if (largeScreen && largeScreenFontToKeyHeight > 0)
        return largeScreenFontToKeyHeight * keyHeightPercent;
    return fontSizePercent;
}

float LayoutSettings::WordKeyFontScale(bool largeScreen) const {
    return largeScreen ? largeScreenWordKeyFontScale : 1;
}

void FromJson(const engine::JsonView& view, LayoutSettings& settings) {
    if (!view.IsObject())
        view.Fail("must be an object");
    view.Read("KeyHeightPercent", settings.keyHeightPercent);
    view.Read("RowGapPercent", settings.rowGapPercent);
    view.Read("KeyGapPercent", settings.keyGapPercent);
    view.Read("CornerRadiusPercent", settings.cornerRadiusPercent);
    view.Read("FontSizePercent", settings.fontSizePercent);
    view.Read("LargeScreenFontToKeyHeight", settings.largeScreenFontToKeyHeight);
    view.Read("LargeScreenWordKeyFontScale", settings.largeScreenWordKeyFontScale);
    view.Read("PaddingHorizontalPercent", settings.paddingHorizontalPercent);
    view.Read("PaddingTopPercent", settings.paddingTopPercent);
    view.Read("PaddingBottomPercent", settings.paddingBottomPercent);
    view.Read("StaggerLetterRows", settings.staggerLetterRows);
    view.Read("KeyWidthPercent", settings.keyWidthPercent);
    view.Read("SplitLayout", settings.splitLayout);
    view.Read("FixedKeySize", settings.fixedKeySize);
    view.Read("ReferenceWidthDp", settings.referenceWidthDp);
    // Checked after the reads, on the final value. The failure is raised on the field's own view,
    // so that it points at the field and not at the whole record.
    if (settings.keyHeightPercent <= 0)
        view["KeyHeightPercent"].Fail("must be above 0");
}

KeyboardLayoutSet KeyboardLayoutSet::Load(std::string_view path) {
    const engine::JsonView file = engine::JsonView::LoadAsset(path);
    const engine::JsonView settingsTable = file["settings"];
    KeyboardLayoutSet set;
    for (size_t row = 0; row < LAYOUT_NAMES.size(); ++row) {
        for (size_t column = 0; column < MODE_NAMES.size(); ++column) {
            // The key for row 0 and column 0 is "QwertyMobilePortrait".
            const engine::JsonView entry =
                file["profiles"][std::string(LAYOUT_NAMES[row]) + std::string(MODE_NAMES[column])];
            // An absent entry is allowed and leaves its place in the table empty; an entry that
            // names an unknown settings record is an error.
            if (!entry.Exists())
                continue;
            LayoutProfile profile{.layoutName = entry["layout"].As<std::string>()};
            // The text is stored unparsed, so unknown tokens do not show up here.
            profile.layoutText =
                engine::Assets::ReadText(std::string(LAYOUT_FOLDER) + profile.layoutName + ".txt");
            const engine::JsonView settings = settingsTable[entry["settings"].As<std::string>()];
            if (!settings.Exists())
                entry["settings"].Fail("names no record of \"settings\"");
            profile.settings = settings.As<LayoutSettings>();
            set.profiles[row][column] = std::move(profile);
        }
    }
    return set;
}

const std::optional<LayoutProfile>& KeyboardLayoutSet::Resolve(EKeyboardLayout layout,
                                                               EKeyboardDeviceMode mode) const {
    return profiles[Row(layout)][Column(mode)];
}

} // namespace qeld
