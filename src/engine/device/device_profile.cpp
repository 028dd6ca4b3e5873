/*
 * Builds the ready-made profiles and finds them by name. A field that an initialiser leaves out
 * keeps the struct's default, so the tablet and the desktop have no notch.
 */
#include "engine/device/device_profile.h"

namespace qeld::engine {
namespace {

constexpr int ANDROID_14 = 34;

} // namespace

DeviceProfile DeviceProfile::Tablet() {
    return {.screenSize = {1280, 800},
            .shortSideMm = 135,
            .cornerRadiusMm = 2,
            .refreshRates = {60},
            .hasHardwareKeyboard = true,
            .hasMouse = true,
            .hasVibrator = true,
            .androidSdk = ANDROID_14};
}

DeviceProfile DeviceProfile::Phone() {
    // The first rate matters: Device::FrameRateLimit falls back to it when no refresh rate is
    // asked.
    return {.screenSize = {432, 936},
            .shortSideMm = 68,
            .notchMm = 5,
            .cornerRadiusMm = 5,
            .refreshRates = {60, 90, 120},
            .hasVibrator = true,
            .androidSdk = ANDROID_14};
}

DeviceProfile DeviceProfile::Desktop() {
    // Without shortSideMm, Device::Dpi uses its fixed monitor density.
    return {.system = OperatingSystem::Linux,
            .screenSize = {1280, 800},
            .hasHardwareKeyboard = true,
            .hasMouse = true};
}

// The match is exact, case included; another name gives nullopt.
std::optional<DeviceProfile> DeviceProfile::Named(std::string_view name) {
    if (name == "tablet")
        return Tablet();
    if (name == "phone")
        return Phone();
    if (name == "desktop")
        return Desktop();
    return std::nullopt;
}

} // namespace qeld::engine
