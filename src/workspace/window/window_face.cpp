#include "workspace/window/window_face.h"

#include "platform/display_metrics.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"
#include "workspace/view/farm_framing.h"
#include "workspace/window/window.h"

#include <cmath>

namespace qeld {

namespace {

// A phone is read at zoom 1 and below: a run zooms out to half of it. A tablet frames a small farm at about
// twice that zoom, where a window of the phone's size would cover most of the screen.
float MeasuredAtZoom(float pixelsPerUnit) {
    if (UIScale::IsPhone())
        return 1;
    return DisplayMetrics::ShortSidePixels() * FarmFraming::CLOSEST_ZOOM_PER_SIDE / pixelsPerUnit;
}

float ButtonMm(float pixelsPerUnit) {
    return style::WINDOW_BUTTON.height * pixelsPerUnit / UIScale::Dpi() * DisplayMetrics::MM_PER_INCH;
}

// What brings a header button that is drawn at so many pixels per unit to the touch target.
float ScaleToTouchTarget(float pixelsPerUnit) {
    const float buttonMm = ButtonMm(pixelsPerUnit);
    return buttonMm > 0 ? std::max(1.0f, style::TOUCH_TARGET_MM / buttonMm) : 1;
}

} // namespace

float WindowFace::TouchTargetPixelsPerUnit() {
    const float mmAtOnePixelPerUnit = ButtonMm(1);
    return mmAtOnePixelPerUnit > 0 ? style::TOUCH_TARGET_MM / mmAtOnePixelPerUnit : 0;
}

float WindowFace::FloatingScale() {
    if (!UIScale::Applies() || UIScale::Setting() <= 0)
        return 1;
    const float pixelsPerUnit = UIScale::GameplayPixelsPerUnit() / UIScale::Setting();
    return ScaleToTouchTarget(pixelsPerUnit * MeasuredAtZoom(pixelsPerUnit));
}

float WindowFace::ReadingZoom() {
    if (!UIScale::Applies())
        return 1;
    const float buttonMm = ButtonMm(UIScale::GameplayPixelsPerUnit() * FloatingScale());
    return buttonMm > 0 ? style::TOUCH_TARGET_MM / buttonMm : 1;
}

float WindowFace::FullscreenScale() {
    return UIScale::Applies() ? ScaleToTouchTarget(UIScale::FullscreenPixelsPerUnit()) : 1;
}

engine::Vec2 WindowFace::Spread(engine::Vec2 templateValue) {
    return templateValue * std::sqrt(FloatingScale());
}

void WindowFace::Apply() {
    if (!face)
        return;
    const float scale = window.IsFullscreen() ? FullscreenScale() : window.contentScale;
    const engine::Vec2 size = GetRect().Size() / scale;
    if (scale == appliedScale && glm::all(glm::equal(size, appliedSize)))
        return;
    appliedScale = scale;
    appliedSize = size;
    face->SetLocalScale({scale, scale, 1});
    face->SetSize(size);
}

} // namespace qeld
