#pragma once

#include "engine/base/math/math.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qeld::engine {

enum class OperatingSystem { Android, Linux };

// The fixed facts of a device. Lengths are in millimetres, so that a window of any size looks as it would.
struct DeviceProfile {
    OperatingSystem system = OperatingSystem::Android;
    Vec2i screenSize{};
    // None for a monitor, whose density does not depend on the window.
    std::optional<float> shortSideMm;
    // The notch is at the top when upright and on the left when sideways.
    float notchMm = 0;
    float cornerRadiusMm = 0;
    std::vector<float> refreshRates{60};
    bool hasHardwareKeyboard = false;
    bool hasMouse = false;
    bool hasVibrator = false;
    bool hasAmplitudeControl = true;
    int androidSdk = 0;

    static DeviceProfile Tablet();
    static DeviceProfile Phone();
    static DeviceProfile Desktop();
    static std::optional<DeviceProfile> Named(std::string_view name);
};

} // namespace qeld::engine
