/*
 * Reads one corner radius from the device, rounded to whole pixels, and reports it for the bottom
 * and both top corners; with no device or below SDK 31 it is 0.
 */
#include "render/camera/device_corners.h"

#include "engine/device/device.h"

namespace qeld::DeviceCorners {
namespace {

constexpr int FIRST_SDK_WITH_CORNERS = 31;

float ReadRadius() {
    const engine::Device* device = engine::Device::Inst();
    return device && device->profile.androidSdk >= FIRST_SDK_WITH_CORNERS ? std::round(device->CornerRadius())
                                                                          : 0;
}

} // namespace

float GetBottomCornerRadius() {
    return ReadRadius();
}

engine::Vec2 GetTopCornerRadii() {
    return engine::Vec2(ReadRadius());
}

} // namespace qeld::DeviceCorners
