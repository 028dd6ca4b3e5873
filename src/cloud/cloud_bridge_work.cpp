/*
 * Ties the bridge's work to the engine's worker and clocks, and makes waits by the clock an
 * instance carries.
 */
#include "cloud/cloud_bridge_work.h"

#include "engine/scene/time.h"

namespace qeld {

CloudBridgeWork CloudBridgeWork::OfTheApp() {
    return {
        .run = [](std::function<void()> work) { return engine::RunOnWorker(std::move(work)); },
        .now = [] { return engine::Time::UnscaledNow(); },
        .utcNow = [] { return engine::UtcTime::Now(); },
    };
}

engine::WaitUntil CloudBridgeWork::Delay(double seconds) const {
    // Copying the clock lets the wait outlive this object. Zero seconds still ends on a later
    // frame.
    return engine::WaitUntil([clock = now, end = now() + seconds, frame = engine::Time::FrameCount()] {
        return clock() >= end && engine::Time::FrameCount() > frame;
    });
}

} // namespace qeld
