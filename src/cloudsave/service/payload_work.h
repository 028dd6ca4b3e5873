#pragma once

#include "engine/scene/task.h"

#include <functional>
#include <memory>
#include <optional>

// The one seam for the work whose cost grows with the payload: compressing and inflating envelopes and
// fingerprinting payloads and envelopes. The game runs it on a worker, so that a save of megabytes costs
// the main thread nothing; the simulation runs it at once, so that a seed replays exactly. The work owns
// what it uses: it may run on after the task that asked for it ended.
namespace qeld::cloudsave {

class ICloudSavePayloadWork {
public:
    virtual ~ICloudSavePayloadWork() = default;
    // Completes on the main thread once `work` ran, with its failure if it threw.
    virtual engine::Task<> Run(std::function<void()> work) = 0;
};

class WorkerPayloadWork final : public ICloudSavePayloadWork {
public:
    engine::Task<> Run(std::function<void()> work) override { return engine::RunOnWorker(std::move(work)); }
};

// Runs the work inside the call, so a step that asks for it is not suspended.
class ImmediatePayloadWork final : public ICloudSavePayloadWork {
public:
    engine::Task<> Run(std::function<void()> work) override { return RunNow(std::move(work)); }

private:
    static engine::Task<> RunNow(std::function<void()> work) {
        work();
        co_return;
    }
};

template <class T>
engine::Task<T> OffTheMainThread(std::shared_ptr<ICloudSavePayloadWork> seam, std::function<T()> work) {
    const auto result = std::make_shared<std::optional<T>>();
    co_await seam->Run([result, work = std::move(work)] { *result = work(); });
    co_return std::move(**result);
}

} // namespace qeld::cloudsave
