/*
 * Sets the display's keep-awake flag and logs the fact; the device must exist before the call.
 */
#include "render/camera/screen_awake.h"

#include "engine/base/log.h"
#include "engine/device/device.h"

namespace qeld::ScreenAwake {

void KeepAwake() {
    constexpr int NEVER_SLEEP = -1;
    engine::Device::Inst()->display.keepAwake = true;
    engine::LogInfo("ScreenAwake: sleep timeout {} (NeverSleep is {})", NEVER_SLEEP, NEVER_SLEEP);
}

} // namespace qeld::ScreenAwake
