/*
 * Turns physical sizes into pixels per canvas unit. PixelsPerUnit takes the anchor phone's figure
 * for a kind of canvas, converts it to this screen's dpi, lets it grow toward tablet size and
 * multiplies it by Setting. Setting starts from the stored option for the current orientation, and
 * ShownSize cuts that to what the device allows. Functions whose names end in Now read the device
 * and pass its values to a counterpart that depends on its arguments alone.
 */
#include "ui/scale/ui_scale.h"

#include "core/options/option_holder.h"
#include "engine/device/device.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"

#include <limits>

namespace qeld {
namespace {

using DisplayMetrics::MM_PER_INCH;
using engine::Device;
using engine::Vec2;

// The bounds are reciprocals, so a square screen stays square when it is turned. Both bounds
// themselves count as square.
constexpr float SQUARE_FROM = 0.8f;
constexpr float SQUARE_TO = 1.25f;

constexpr float ANCHOR_DPI = 460;
constexpr float ANCHOR_SHORT_PX = 1170;
constexpr float ANCHOR_LONG_PX = 2532;
// About 64.6 mm, the width at which tablet growth starts.
constexpr float ANCHOR_SHORT_MM = ANCHOR_SHORT_PX / ANCHOR_DPI * MM_PER_INCH;
constexpr float ANCHOR_PORTRAIT_ASPECT = ANCHOR_LONG_PX / ANCHOR_SHORT_PX;
// 500 units across the anchor phone's short side, and 1080 along its long side.
constexpr float PORT_ANCHOR_PIXELS_PER_UNIT = 2.34f;
constexpr float FULLSCREEN_ANCHOR_PIXELS_PER_UNIT = 2.3444445f;
constexpr float TABLET_SHORT_MM = 116;
constexpr float GAMEPLAY_TABLET_GROWTH = 1.2f;
constexpr float PORT_TABLET_GROWTH = 1.2f;
constexpr float FULLSCREEN_TABLET_GROWTH = 1.4203649f;

// Stored sizes and limits are in percent; Setting divides by this once, and the scales use the
// fraction.
constexpr float FULL_SIZE = 100; // percent
constexpr float PHONE_MAX_SETTING = FULL_SIZE;
constexpr std::string_view PHONE_LANDSCAPE_DEFAULT = "75";
constexpr std::string_view TABLET_LANDSCAPE_DEFAULT = "100";
constexpr float PHONE_LANDSCAPE_MIN_SHORT_UNITS = 540;
constexpr float HOME_INDICATOR_SIDEWAYS_SHARE = 21.0f / 34;
constexpr float GAMEPLAY_MIN_SHORT_UNITS = 900;
constexpr float PANEL_MAX_WIDTH = 1000;
constexpr float NO_LIMIT = std::numeric_limits<float>::max();

struct Side {
    float anchorPixelsPerUnit;
    float tabletGrowth;
};

// Fullscreen leaves the switch for the last return, so that the function has a result on every
// path.
constexpr Side SideOf(UIScale::ESide side) {
    switch (side) {
    case UIScale::ESide::Gameplay: return {UIScale::GAMEPLAY_ANCHOR_PIXELS_PER_UNIT, GAMEPLAY_TABLET_GROWTH};
    case UIScale::ESide::Port: return {PORT_ANCHOR_PIXELS_PER_UNIT, PORT_TABLET_GROWTH};
    case UIScale::ESide::Fullscreen: break;
    }
    return {FULLSCREEN_ANCHOR_PIXELS_PER_UNIT, FULLSCREEN_TABLET_GROWTH};
}

// The size at 100 percent, growing from the anchor phone's to a full tablet's.
float AtFullSize(float anchorPixelsPerUnit, float tabletGrowth, float dpi, float shortSideMm) {
    // 0 at the anchor phone's short side and 1 at 116 mm, so the growth sets in gradually between
    // phone and tablet.
    const float tabletness = engine::InverseLerp(ANCHOR_SHORT_MM, TABLET_SHORT_MM, shortSideMm);
    // Dividing by the anchor's dpi gives pixels per unit for each dot per inch. A port canvas at
    // 264 dpi and 116 mm gets 2.34 / 460 * 264 * 1.2, about 1.61 pixels per unit.
    return anchorPixelsPerUnit / ANCHOR_DPI * dpi * (1 + (tabletGrowth - 1) * tabletness);
}

Vec2 ScreenSize() {
    return Device::Inst()->ScreenSize();
}

float ShortSide(const engine::Rect& rect) {
    return std::min(rect.Width(), rect.Height());
}

} // namespace

EShape ShapeOf(Vec2 screenSize) {
    // A screen without height would divide by zero; it counts as square.
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
    if (aspect < SQUARE_FROM)
        return EShape::Portrait;
    return aspect > SQUARE_TO ? EShape::Landscape : EShape::Square;
}

namespace UIScale {

bool Applies() {
    return PlatformManager::IsMobile();
}

bool IsPhone() {
    return DisplayMetrics::IsPhone();
}

float Dpi() {
    return DisplayMetrics::Dpi();
}

float PixelsPerUnit(ESide side) {
    const Side scale = SideOf(side);
    const float pixelsPerUnit = Setting() * AtFullSize(scale.anchorPixelsPerUnit, scale.tabletGrowth, Dpi(),
                                                       DisplayMetrics::ShortSideMm());
    // Gameplay canvases keep at least 900 units across the short side, whatever the option says.
    // With 1170 pixels the cap is 1.3, above the anchor's 1.172, so it does not bite there at 100
    // percent.
    return side == ESide::Gameplay
               ? std::min(pixelsPerUnit, DisplayMetrics::ShortSidePixels() / GAMEPLAY_MIN_SHORT_UNITS)
               : pixelsPerUnit;
}

float GameplayPixelsPerUnit() {
    return PixelsPerUnit(ESide::Gameplay);
}

float PortPixelsPerUnit() {
    return PixelsPerUnit(ESide::Port);
}

float FullscreenPixelsPerUnit() {
    return PixelsPerUnit(ESide::Fullscreen);
}

float PortPixelsPerUnitAtFullSize(float dpi, float shortSideMm) {
    return AtFullSize(PORT_ANCHOR_PIXELS_PER_UNIT, PORT_TABLET_GROWTH, dpi, shortSideMm);
}

float PortUnits(float safeShortPixels, float dpi, float shortSideMm) {
    // The anchor phone's full 1170 pixels hold 500 units.
    return safeShortPixels / PortPixelsPerUnitAtFullSize(dpi, shortSideMm);
}

float SafeShortSidePixels() {
    return ShortSide(Device::Inst()->SafeArea());
}

float SafeShortSideMm() {
    return SafeShortSidePixels() / Dpi() * MM_PER_INCH;
}

float SidewaysSafeShortSidePixels() {
    return SidewaysSafeShortSide(ScreenSize(), Device::Inst()->SafeArea());
}

float StoredSize(std::string_view optionName) {
    // The fallback of 0 fails the test like a stored size that is not positive, so both go on to
    // the catalogue.
    if (const float stored = OptionHolder::GetFloat(optionName, 0); stored > 0)
        return stored;
    const OptionSO* option = OptionHolder::FindAsset(optionName);
    return option ? std::get<float>(ValueOfString(option->defaultValue, OptionValueType::Float)) : FULL_SIZE;
}

float Setting() {
    // Uses the shown size, not the stored one, so the device's limits reach every scale that is
    // built on it.
    return ShownSize(CurrentOptionName()) / FULL_SIZE;
}

std::string_view CurrentOptionName() {
    // A screen with equal sides uses the upright option.
    return ScreenSize().x > ScreenSize().y ? LANDSCAPE_OPTION_NAME : OPTION_NAME;
}

bool IsSizeOption(std::string_view optionName) {
    return optionName == OPTION_NAME || optionName == LANDSCAPE_OPTION_NAME;
}

float ShownSize(std::string_view optionName) {
    return ShownSize(optionName, StoredSize(optionName));
}

float ShownSize(std::string_view optionName, float value) {
    // A stored 110 on a phone whose landscape limit is 80 becomes 100 by the phone's maximum and
    // then 80. The upright option stops at 100.
    return std::min(SettingMax(value), optionName == LANDSCAPE_OPTION_NAME ? LandscapeLimitNow() : NO_LIMIT);
}

bool IsHeldBack(std::string_view optionName) {
    // The stored value is left as it is, so a size held back here still counts in full where the
    // limits allow it.
    return ShownSize(optionName) < StoredSize(optionName);
}

float SettingMax(float optionMax) {
    return IsPhone() ? std::min(optionMax, PHONE_MAX_SETTING) : optionMax;
}

const OptionSO* LandscapeOption() {
    return OptionHolder::FindAsset(LANDSCAPE_OPTION_NAME);
}

float LandscapeLimitNow() {
    const OptionSO* option = LandscapeOption();
    if (!option)
        return NO_LIMIT;
    // Measured at 100 percent on purpose: PixelsPerUnit would ask Setting, which asks for this
    // limit again, without end.
    const float units = PortUnits(SidewaysSafeShortSidePixels(), Dpi(), DisplayMetrics::ShortSideMm());
    return LandscapeLimit(IsPhone(), units, option->min, option->max, option->stepSize);
}

float LandscapeLimit(bool isPhone, float safeShortUnits, float optionMin, float optionMax, float step) {
    if (!isPhone)
        return optionMax;
    // A limit that lies exactly on a step must not fall to the one below through rounding.
    constexpr float ROUNDING_SLACK = 0.0001f;
    // With 410 units the limit is 75.9 percent, which a step of 5 brings down to 75.
    const float limit = safeShortUnits / PHONE_LANDSCAPE_MIN_SHORT_UNITS * FULL_SIZE;
    // A step of 0 skips the rounding and its division. The clamp comes last, so a very small
    // screen still gets the option's minimum, even if that leaves fewer than 540 units.
    return engine::Clamp(step > 0 ? step * std::floor(limit / step + ROUNDING_SLACK) : limit, optionMin,
                         optionMax);
}

float SidewaysSafeShortSide(Vec2 screenSize, const engine::Rect& safeArea) {
    // Already sideways, or square: the safe area can be used as it is.
    if (screenSize.x >= screenSize.y)
        return ShortSide(safeArea);
    // The smaller of the two end insets is taken for the home indicator, at whichever end it lies.
    const float homeIndicator = std::min(safeArea.min.y, screenSize.y - safeArea.max.y);
    // Upright, the width is what becomes the height after turning. A 1170 by 2532 screen with end
    // insets of 102 and 141 loses 21/34 of 102, which is 63, and leaves 1107 pixels.
    return safeArea.Width() - HOME_INDICATOR_SIDEWAYS_SHARE * homeIndicator;
}

float ShortPortraitFactor(Vec2 screenSize, bool isPhone) {
    if (!isPhone || screenSize.x <= 0 || screenSize.x >= screenSize.y)
        return 1;
    // Capped at 1, so a phone taller than the anchor is not enlarged. A 750 by 1334 phone has 0.82
    // of the anchor's aspect, and squaring lowers the factor to 0.68.
    const float tallness = std::min(screenSize.y / screenSize.x / ANCHOR_PORTRAIT_ASPECT, 1.0f);
    return tallness * tallness;
}

float ShortPortraitFactorNow() {
    return ShortPortraitFactor(ScreenSize(), IsPhone());
}

float TowardPhoneSize(float scaleFactor, float anchorPixelsPerUnit) {
    // Also keeps a canvas that has no scale yet from dividing by zero.
    if (scaleFactor <= 0 || !Applies())
        return 1;
    // Both sides of the division are pixels per unit over dpi, which is a physical size. A canvas
    // that already has the anchor's size gets just Setting.
    return Setting() * (anchorPixelsPerUnit / ANCHOR_DPI) / (scaleFactor / Dpi());
}

float AnchorPixelsPerUnit(float matchedHeight) {
    // A matched height of 1080 gives 2.344.
    return ANCHOR_LONG_PX / matchedHeight;
}

float PanelMaxWidth() {
    return Applies() ? PANEL_MAX_WIDTH : NO_LIMIT;
}

float PopupMaxWidthFactor() {
    // Off mobile, a width above 1 times this overflows to infinity, which is still larger than any
    // real frame.
    return Applies() ? 1 : NO_LIMIT;
}

std::string_view LandscapeDefault() {
    return IsPhone() ? PHONE_LANDSCAPE_DEFAULT : TABLET_LANDSCAPE_DEFAULT;
}

void CarryOverLandscapeSize(OptionTable& options, const OptionNames& savedNames) {
    const OptionValue* size = options.Find(OPTION_NAME);
    // The saved names decide, not the table: a landscape size that was saved is never overwritten,
    // and an upright size that was not saved is not copied.
    if (size && savedNames.contains(OPTION_NAME) && !savedNames.contains(LANDSCAPE_OPTION_NAME))
        options.Set(LANDSCAPE_OPTION_NAME, *size);
}

std::string Describe() {
    const Device& device = *Device::Inst();
    // Shows the stored option beside the percentage drawn, so a size that is held back can be seen
    // in the log.
    return fmt::format(
        "UI scale: screen {}x{} at {} dpi reported and {:.1f} dpi used, short side {:.1f} mm, safe "
        "short side {:.1f} mm, option {:.0f} percent, landscape limit {:.0f}, drawn at {:.0f} "
        "percent, gameplay {:.3f}, port screens {:.3f} and full screen {:.3f} pixels per unit",
        device.ScreenSize().x, device.ScreenSize().y, device.Dpi(), Dpi(), DisplayMetrics::ShortSideMm(),
        SafeShortSideMm(), StoredSize(CurrentOptionName()), LandscapeLimitNow(), Setting() * FULL_SIZE,
        GameplayPixelsPerUnit(), PortPixelsPerUnit(), FullscreenPixelsPerUnit());
}

} // namespace UIScale

} // namespace qeld
