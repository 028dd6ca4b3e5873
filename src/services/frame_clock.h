#pragma once

#include "engine/scene/task.h"
#include "engine/scene/time.h"

namespace qeld {

// Deadlines are counted in frames, so that they stand still while the app sleeps.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;

    // The length of the next frame in seconds, once it has begun.
    virtual engine::Task<float> NextFrameAsync(engine::CancellationToken token) = 0;
};

class PlayerLoopFrameClock : public IFrameClock {
public:
    engine::Task<float> NextFrameAsync(engine::CancellationToken token) override {
        if (!token.IsCancelled())
            co_await engine::NextFrame();
        if (token.IsCancelled())
            throw engine::TaskCancelled();
        co_return engine::Time::UnscaledDeltaTime();
    }
};

} // namespace qeld
