/*
 * Turns the screen's pixels into millimetres and tells phones from tablets by the short side. Dpi
 * must not call ShortSideMm, which itself calls Dpi.
 */
#include "platform/display_metrics.h"

#include "engine/device/device.h"

namespace qeld::DisplayMetrics {
namespace {

constexpr float FALLBACK_DPI = 326;
constexpr float MIN_PLAUSIBLE_SHORT_MM = 45;
constexpr float MAX_PLAUSIBLE_SHORT_MM = 300;
constexpr float TABLET_MIN_SHORT_MM = 100;

} // namespace

float Dpi() {
    const float dpi = engine::Device::Inst()->Dpi();
    // A density of 0 gives 0 mm and so the fallback. For 1080 pixels, 400 dpi gives 68.6 mm and is
    // kept; 72 dpi gives 381 mm and is replaced.
    const float shortMm = dpi > 0 ? ShortSidePixels() / dpi * MM_PER_INCH : 0;
    return shortMm >= MIN_PLAUSIBLE_SHORT_MM && shortMm <= MAX_PLAUSIBLE_SHORT_MM ? dpi : FALLBACK_DPI;
}

float ShortSidePixels() {
    const engine::Vec2i size = engine::Device::Inst()->ScreenSize();
    return static_cast<float>(std::min(size.x, size.y));
}

float ShortSideMm() {
    return ShortSidePixels() / Dpi() * MM_PER_INCH;
}

bool IsPhone() {
    return ShortSideMm() < TABLET_MIN_SHORT_MM;
}

} // namespace qeld::DisplayMetrics
