/*
 * Turns a snapshot of the screen into pixel rectangles, and UI elements into rectangles of the
 * space they are drawn in. Measure fills a ScreenShape from live state; the region functions then
 * compute on that value alone, each cutting its part out of BandPx. BubbleRegionPx and
 * StageRegionPx use the same shares from opposite sides of the band, so a change to one needs the
 * matching change in the other.
 */
#include "tutorial/overlay/screen_regions.h"

#include "engine/canvas/rect_transform.h"
#include "engine/device/device.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/motions.h"
#include "ui/widgets/tooltip_info.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/workspace.h"

#include <limits>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// Starts inside out, so the first corner sets both min and max. All four corners are converted
// before comparing, which keeps the box right for an element that is rotated or flipped against
// `space`.
Rect BoundsOf(const std::array<Vec2, 4>& corners, const engine::RectTransform& space) {
    constexpr float FAR = std::numeric_limits<float>::max();
    Rect bounds{Vec2(FAR), Vec2(-FAR)};
    for (Vec2 corner : corners) {
        const Vec2 local = space.ToLocal(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    return bounds;
}

// The element that the tooltip's request pulses, when `target` lies inside it.
const engine::RectTransform* PulsingAround(const engine::RectTransform& target, Tooltip* tooltip) {
    if (!tooltip)
        return nullptr;
    const TooltipInfo* info = tooltip->Info();
    const engine::RectTransform* pulsing = info ? info->pulsing.Get() : nullptr;
    return pulsing && target.Owner().IsInside(pulsing->Owner()) ? pulsing : nullptr;
}

} // namespace

bool IsShown(const engine::RectTransform* element) {
    return element && element->Owner().IsActiveInHierarchy() && !element->Owner().IsDestroyed();
}

ScreenShape ScreenRegions::Measure(const Workspace* workspace) {
    ScreenShape shape;
    // Without a device the defaults stay, a screen and safe area of one pixel, so the band is
    // still not empty.
    if (const engine::Device* device = engine::Device::Inst()) {
        shape.screenPx = Vec2(device->ScreenSize());
        shape.safeAreaPx = device->SafeArea();
    }
    const PortraitBottomBar* bar = workspace ? workspace->hudCover.BottomBar() : nullptr;
    shape.bottomStackPx = bar ? bar->BottomStackHeightPx() : 0;
    shape.phone = UIScale::IsPhone();
    return shape;
}

// A square screen counts as tall.
bool ScreenRegions::Wide(const ScreenShape& shape) {
    return shape.screenPx.x > shape.screenPx.y;
}

bool ScreenRegions::PhoneUpright(const ScreenShape& shape) {
    return !Wide(shape) && shape.phone;
}

float ScreenRegions::TallShare(const ScreenShape& shape) {
    return PhoneUpright(shape) ? BUBBLE_SHARE_PHONE_UPRIGHT : BUBBLE_SHARE_TALL;
}

Rect ScreenRegions::BandPx(const ScreenShape& shape) {
    Rect band = shape.safeAreaPx;
    // A safe area from y 100 to 2000 with a stack of 300 gives a band from 400 to 2000; a stack of
    // 2500 would turn it over, so min.y stops at 1999.
    band.min.y = std::min(band.min.y + shape.bottomStackPx, band.max.y - 1);
    return band;
}

Rect ScreenRegions::BubbleRegionPx(const ScreenShape& shape, std::optional<BubbleContext> context) {
    const Rect band = BandPx(shape);
    const float w = band.Width();
    const float h = band.Height();
    // Here the bubble may cover the stage region too. TechTree gets the whole band only on an
    // upright phone and otherwise falls through to the usual shares.
    if (context == BubbleContext::Docs || (context == BubbleContext::TechTree && PhoneUpright(shape)))
        return band;
    if (Wide(shape)) {
        // A band from x 0 to 2000 puts the bubble at 1200 to 2000, or at 1000 to 2000 for
        // FarmHalf.
        const float share = context == BubbleContext::FarmHalf ? 0.5f : BUBBLE_SHARE_WIDE;
        return {{band.max.x - share * w, band.min.y}, band.max};
    }
    // The one tall case with the bubble at the bottom: StageRegionPx gives the farm the upper
    // half.
    if (context == BubbleContext::FarmHalf)
        return {band.min, {band.max.x, band.min.y + 0.5f * h}};
    return {{band.min.x, band.max.y - TallShare(shape) * h}, band.max};
}

// `farmOnlyStage` has to go with the FarmHalf context, or the two regions no longer meet at one
// edge.
Rect ScreenRegions::StageRegionPx(const ScreenShape& shape, bool farmOnlyStage) {
    const Rect band = BandPx(shape);
    const float w = band.Width();
    const float h = band.Height();
    if (Wide(shape)) {
        const float share = farmOnlyStage ? 0.5f : BUBBLE_SHARE_WIDE;
        return {band.min, {band.min.x + (w - share * w), band.max.y}};
    }
    if (farmOnlyStage)
        return {{band.min.x, band.min.y + 0.5f * h}, band.max};
    // On an upright phone a band from y 0 to 2000 leaves the stage 0 to 1160, below a bubble of
    // 0.42 * 2000 = 840.
    return {band.min, {band.max.x, band.max.y - TallShare(shape) * h}};
}

// Converts two corners only, so `space` must not be rotated against the screen.
Rect ScreenRegions::ScreenToLocal(const Rect& px, const engine::RectTransform& space) {
    return {space.ToLocal(px.min), space.ToLocal(px.max)};
}

// Canvases are drawn over the screen in pixels, so a world corner is a screen point.
Rect ScreenRegions::LocalRect(const engine::RectTransform& target, const engine::RectTransform& space,
                              Tooltip* tooltip) {
    if (const engine::RectTransform* pulsing = PulsingAround(target, tooltip))
        return BoundsOf(RestingCorners(target, *pulsing), space);
    return BoundsOf(target.WorldCorners(), space);
}

Rect ScreenRegions::Lerp(const Rect& a, const Rect& b, float t) {
    // Returning the ends themselves lets a finished move land on `b` without rounding error.
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    return {a.min + (b.min - a.min) * t, a.max + (b.max - a.max) * t};
}

bool ScreenRegions::Apart(const Rect& a, const Rect& b, float distance) {
    return std::abs(a.min.x - b.min.x) > distance || std::abs(a.max.x - b.max.x) > distance ||
           std::abs(a.min.y - b.min.y) > distance || std::abs(a.max.y - b.max.y) > distance;
}

} // namespace qeld
