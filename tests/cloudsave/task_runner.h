#pragma once

#include "engine/scene/task.h"
#include "engine/scene/world.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

namespace qeld::cloudsave {

// Plays frames of a world until a task ends, and hands back its value or its failure.
class TaskRunner {
public:
    // Work on a worker thread may take a moment of real time, so frames pause briefly after the first few.
    // With no count of frames, the task has as long as a busy machine may need: half a minute of real time.
    template <class T>
    T Finish(engine::Task<T> task, std::optional<int> maxFrames = std::nullopt) {
        const auto outcome = std::make_shared<Outcome<T>>();
        const engine::Task<> watcher = Watch(task, outcome);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto mayGoOn = [&](int frame) {
            return maxFrames ? frame < *maxFrames : std::chrono::steady_clock::now() < deadline;
        };
        for (int frame = 0; mayGoOn(frame) && watcher.IsRunning(); ++frame) {
            world.Step(1.0f / 30);
            if (frame > 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (watcher.IsRunning())
            throw std::runtime_error("The task did not end.");
        if (outcome->failure)
            std::rethrow_exception(outcome->failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(*outcome->value);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 30);
    }

    engine::World world;

private:
    template <class T>
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr failure;
    };

    template <class T>
    static engine::Task<> Watch(engine::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                outcome->value = true;
            } else {
                outcome->value = co_await task;
            }
        } catch (...) {
            outcome->failure = std::current_exception();
        }
    }
};

} // namespace qeld::cloudsave
