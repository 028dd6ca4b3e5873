#pragma once

#include "core/platform_kind.h"
#include "engine/scene/component.h"
#include "platform/platform_handler.h"

#include <memory>
#include <optional>

namespace qeld {

// Decides which platform the game runs on and owns its handler. The wiring creates one for each run, on an
// object that outlives every scene; a second one removes itself. What the static calls answer goes with the
// first: the next run starts unknown, with no handler.
class PlatformManager : public engine::Component {
public:
    explicit PlatformManager(PlatformPorts ports = {}) : ports(ports) {}
    ~PlatformManager() override;

    // Unknown until the manager has been created. Safe on any thread.
    static EPlatform CurrentPlatform();

    // A phone or a tablet.
    static bool IsMobile();
    static bool UsesMobileLayout() { return IsMobile(); }

    // Null before the manager has been created, after it has gone, and on an unknown platform. Main thread.
    static PlatformHandler* Handler();

    static EPlatform DecideCurrentPlatform();

    // The rate that the frame rates applied last in this run, asked of the screen again on each return of
    // the focus. Main thread.
    static void NoteFrameRate(int rate);

protected:
    void OnCreated() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    const PlatformPorts ports;
    std::unique_ptr<PlatformHandler> handler;
    std::optional<int> appliedFrameRate;
};

} // namespace qeld
