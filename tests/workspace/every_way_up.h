#pragma once

#include "driver/game_test.h"

#include <ostream>
#include <string>

namespace qeld {

// A device and the way it is held.
struct Holding {
    std::string name;
    engine::DeviceProfile profile;
    bool turned = false;

    friend void PrintTo(const Holding& holding, std::ostream* out) { *out << holding.name; }
};

// The played game on the device of the test's parameter, turned as it says.
class HeldGame : public GameTest, public testing::WithParamInterface<Holding> {
protected:
    HeldGame() : GameTest(GetParam().profile) {}

    void SetUp() override {
        LaunchAndPlay();
        if (GetParam().turned)
            Rotate();
        Wait(0.5f);
    }
};

// A phone and a tablet, each both ways up.
inline auto EveryWayUp() {
    using engine::DeviceProfile;
    return testing::Values(Holding{"PhoneUpright", DeviceProfile::Phone()},
                           Holding{"PhoneSideways", DeviceProfile::Phone(), true},
                           Holding{"TabletSideways", DeviceProfile::Tablet()},
                           Holding{"TabletUpright", DeviceProfile::Tablet(), true});
}

} // namespace qeld
