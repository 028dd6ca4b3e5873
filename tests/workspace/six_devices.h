// The six devices on which the windows' tests play: a phone upright and sideways, a tablet with and without
// its keyboard, a desktop, and a foldable's nearly square inner screen.
#pragma once

#include "engine/device/device_profile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace qeld {

struct Device {
    const char* name;
    engine::DeviceProfile profile;

    friend void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }
};

inline auto SixDevices() {
    using engine::DeviceProfile;
    DeviceProfile sideways = DeviceProfile::Phone();
    std::swap(sideways.screenSize.x, sideways.screenSize.y);
    DeviceProfile withoutKeyboard = DeviceProfile::Tablet();
    withoutKeyboard.hasHardwareKeyboard = false;
    DeviceProfile foldable = DeviceProfile::Tablet();
    foldable.screenSize = {1000, 1100};
    return testing::Values(Device{"PhoneUpright", DeviceProfile::Phone()}, Device{"PhoneSideways", sideways},
                           Device{"Tablet", DeviceProfile::Tablet()},
                           Device{"TabletWithoutKeyboard", withoutKeyboard},
                           Device{"Desktop", DeviceProfile::Desktop()}, Device{"Foldable", foldable});
}

inline std::string DeviceName(const testing::TestParamInfo<Device>& info) {
    return info.param.name;
}

} // namespace qeld
