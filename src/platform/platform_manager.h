#pragma once

#include "core/platform_kind.h"
#include "engine/scene/component.h"
#include "platform/platform_handler.h"

namespace qeld {

// Decides which platform the game runs on and owns its handler. The boot scene creates one, on an object
// that outlives every scene; a second one removes itself.
class PlatformManager : public engine::Component {
public:
    explicit PlatformManager(PlatformPorts ports = {}) : ports(ports) {}

    // Unknown until the manager has been created. Safe on any thread.
    static EPlatform CurrentPlatform();

    // A phone or a tablet.
    static bool IsMobile();
    static bool UsesMobileLayout() { return IsMobile(); }

    // Null before the manager has been created, and on an unknown platform.
    static PlatformHandler* Handler();

    // Before the first scene: forgets the platform and the handler of an earlier run.
    static void ResetInstance();

    static EPlatform DecideCurrentPlatform();

protected:
    void OnCreated() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    const PlatformPorts ports;
};

} // namespace qeld
