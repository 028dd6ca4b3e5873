#pragma once

#include "core/options/option_table.h"
#include "engine/base/math/math.h"

namespace qeld {

struct OptionSO;

enum class EShape { Portrait, Landscape, Square };

EShape ShapeOf(engine::Vec2 screenSize);

// Sizes the interface in millimetres rather than pixels: a control is as large on any phone as on the
// anchor phone (1170 by 2532 pixels at 460 dpi), somewhat larger on a tablet, and follows the player's size
// option for the way the device is held. Everything is computed afresh on each call.
namespace UIScale {

inline constexpr std::string_view OPTION_NAME = "mobile UI size";
inline constexpr std::string_view LANDSCAPE_OPTION_NAME = "mobile UI size landscape";
inline constexpr float GAMEPLAY_ANCHOR_PIXELS_PER_UNIT = 1.1722223f;

// Only on phones and tablets; elsewhere canvases scale with the screen.
bool Applies();

// From platform/display_metrics.h.
bool IsPhone();
float Dpi();

// The canvases over the farm, those of menus and popups, and that of the fullscreen editor.
enum class ESide { Gameplay, Port, Fullscreen };

float PixelsPerUnit(ESide side);
float GameplayPixelsPerUnit();
float PortPixelsPerUnit();
float FullscreenPixelsPerUnit();

// A stored size that is missing, unreadable or not positive counts as the catalogue's default.
float StoredSize(std::string_view optionName);

// The size option in force, 1 being 100 percent.
float Setting();
std::string_view CurrentOptionName();
bool IsSizeOption(std::string_view optionName);

// In percent, as the device allows it: a phone stops at 100, and sideways at LandscapeLimitNow.
float ShownSize(std::string_view optionName);
float ShownSize(std::string_view optionName, float value);
bool IsHeldBack(std::string_view optionName);
float SettingMax(float optionMax);

// At 100 percent, and how many of those units a safe short side of that many pixels holds.
float PortPixelsPerUnitAtFullSize(float dpi, float shortSideMm);
float PortUnits(float safeShortPixels, float dpi, float shortSideMm);

float SafeShortSidePixels();
float SafeShortSideMm();
float SidewaysSafeShortSidePixels();

// The landscape size option's description; none before the options are loaded.
const OptionSO* LandscapeOption();
// The largest landscape size that leaves a phone's menus enough height.
float LandscapeLimitNow();
float LandscapeLimit(bool isPhone, float safeShortUnits, float optionMin, float optionMax, float step);

// The safe short side that the screen has, or will have, in landscape.
float SidewaysSafeShortSide(engine::Vec2 screenSize, const engine::Rect& safeArea);

// Below 1 for an upright phone that is less tall than the anchor phone.
float ShortPortraitFactor(engine::Vec2 screenSize, bool isPhone);
float ShortPortraitFactorNow();

// The factor that brings something on a canvas of this scale to the size it has on the anchor phone.
float TowardPhoneSize(float scaleFactor, float anchorPixelsPerUnit);

// On the anchor phone, for a canvas whose reference height is `matchedHeight`.
float AnchorPixelsPerUnit(float matchedHeight);

float PanelMaxWidth();
// What a popup's landscape width is multiplied by to give its widest frame.
float PopupMaxWidthFactor();

std::string_view LandscapeDefault();

// An options file from before the landscape option keeps its one size for both.
void CarryOverLandscapeSize(OptionTable& options, const OptionNames& savedNames);

// One line for the log.
std::string Describe();

} // namespace UIScale

} // namespace qeld
