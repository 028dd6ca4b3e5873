#pragma once

#include "app/run_state.h"
#include "app/wiring/interface_services.h"
#include "driver/screen_test.h"

namespace qeld {

// An empty scene with the game's options, texts, themes and gestures, for screens on their own.
class InterfaceTest : public ScreenTest {
protected:
    explicit InterfaceTest(engine::DeviceProfile device = engine::DeviceProfile::Phone())
        : ScreenTest(std::move(device)) {
        Restart();
    }

    // Starts anew on the same data folder, as the next run of the app would.
    void Restart() {
        runtime.reset();
        run.reset();
        run.emplace();
        runtime.emplace(profile, services, data.path, audioOutput);
        StartInterfaceServices(runtime->world.Persistent(), runtime->preferences, *run);
        AddSceneInterface(Scene());
    }

    std::optional<RunState> run;
};

class TabletInterfaceTest : public InterfaceTest {
protected:
    TabletInterfaceTest() : InterfaceTest(engine::DeviceProfile::Tablet()) {}
};

} // namespace qeld
