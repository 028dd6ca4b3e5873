/*
 * Each function asks the device singleton anew, so no size is kept here and the device must exist
 * first.
 */
#include "workspace/screen_metrics.h"

#include "engine/device/device.h"

namespace qeld {

engine::Vec2 ScreenSize() {
    return engine::Device::Inst()->ScreenSize();
}

engine::Rect ScreenRect() {
    return {engine::Vec2(0), ScreenSize()};
}

engine::Rect ScreenSafeArea() {
    return engine::Device::Inst()->SafeArea();
}

bool ScreenIsPortrait() {
    return !engine::Device::Inst()->IsLandscape();
}

} // namespace qeld
