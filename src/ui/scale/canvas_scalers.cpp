/*
 * Sets the scale of a canvas in one of two ways. Where UIScale applies, each scaler gives a
 * constant number of pixels per unit; elsewhere it gives a reference resolution that the canvas is
 * fitted to. The scalers run again on each update, so a changed option or a turned screen is
 * picked up without a notice. ShapeCanvasScaler also remembers the last shape, to tell its
 * listeners of a change.
 */
#include "ui/scale/canvas_scalers.h"

#include "engine/canvas/canvas.h"
#include "engine/device/device.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float MATCH_WIDTH = 0;
constexpr float MATCH_HEIGHT = 1;

CanvasScaler& ScalerOf(const Component& component) {
    return component.Owner().GetOrAdd<CanvasScaler>();
}

// The canvas units that each shape of screen is designed for.
const Vec2 PORTRAIT_REFERENCE(500, 1082);
const Vec2 LANDSCAPE_REFERENCE(1081, 752);
const Vec2 SQUARE_REFERENCE(836, 1003);

Vec2 ReferenceOf(EShape shape) {
    if (shape == EShape::Portrait)
        return PORTRAIT_REFERENCE;
    return shape == EShape::Landscape ? LANDSCAPE_REFERENCE : SQUARE_REFERENCE;
}

} // namespace

void UIScaler::Apply() const {
    CanvasScaler& scaler = ScalerOf(*this);
    // A reference height of 2160 gets half the gameplay scale, so the design takes up the same
    // space with twice the units.
    if (UIScale::Applies())
        return scaler.SetConstantScale(UIScale::GameplayPixelsPerUnit() * MOBILE_REFERENCE_HEIGHT /
                                       referenceHeight);
    const float height = referenceHeight / UIScale::StoredSize("UI size");
    scaler.SetMatchReference({scaler.ReferenceResolution().x, height}, MATCH_HEIGHT);
}

EShape ShapeCanvasScaler::Shape() {
    const EShape now = ShapeOf(Device::Inst()->ScreenSize());
    // The new shape is stored first, because ApplyScale dereferences it and a listener that calls
    // Shape again must not raise the event twice.
    const bool changed = std::exchange(shape, now) != now;
    if (changed)
        shrink = 1;
    ApplyScale();
    // Raised after scaling, so that listeners measure the canvas at its new scale.
    if (changed)
        shapeChanged.Raise(now);
    return now;
}

void ShapeCanvasScaler::SetShrink(float value) {
    shrink = std::max(value, 1.0f);
    if (shape)
        ApplyScale();
}

void ShapeCanvasScaler::OnEnable() {
    // Forgetting the shape makes each enabling count as a change: the shrink returns to 1 and
    // listeners are told.
    shape.reset();
    Shape();
}

void ShapeCanvasScaler::ApplyScale() const {
    // Both branches zoom out alike: a shrink of 2 halves the constant scale, or doubles the
    // portrait reference to 1000 by 2164.
    if (UIScale::Applies())
        ScalerOf(*this).SetConstantScale(UIScale::PortPixelsPerUnit() / shrink);
    else
        ScalerOf(*this).SetExpandReference(ReferenceOf(*shape) * shrink);
}

void AspectMatchCanvasScaler::Update() {
    CanvasScaler& scaler = ScalerOf(*this);
    if (settings.followsUIScale && UIScale::Applies()) {
        const float factor = settings.smallerOnShortPortraitPhone ? UIScale::ShortPortraitFactorNow() : 1;
        return scaler.SetConstantScale(UIScale::PortPixelsPerUnit() * factor);
    }
    const Vec2 screen = Device::Inst()->ScreenSize();
    // At a threshold of 2, a 1920 by 1080 screen (1.78) matches the width.
    const bool narrow = screen.x / screen.y < settings.thresholdAspect;
    scaler.SetMatchReference(scaler.ReferenceResolution(), narrow ? MATCH_WIDTH : MATCH_HEIGHT);
}

} // namespace qeld
