#include "platform/device_inputs.h"

#include "engine/device/device.h"
#include "platform/platform_manager.h"

namespace qeld::DeviceInputs {

bool HasKeyboard() {
    if (!PlatformManager::IsMobile())
        return true;
    PlatformHandler* handler = PlatformManager::Handler();
    return handler && handler->IsHardwareKeyboardConnected();
}

bool HasMouse() {
    return !PlatformManager::IsMobile() || engine::Device::Inst()->mouseConnected;
}

bool HasVibration() {
    if (!PlatformManager::IsMobile())
        return true;
    PlatformHandler* handler = PlatformManager::Handler();
    return handler && handler->CanVibrate();
}

// The phones and tablets that the game knows buzz for a key whenever they buzz at all.
bool HasKeyVibration() {
    return HasVibration();
}

} // namespace qeld::DeviceInputs
