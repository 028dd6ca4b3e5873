#pragma once

#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "engine/scene/world.h"

#include <memory>
#include <optional>
#include <string>

// One run of qeld-cloud as one device: the data folder is its disk, the stand-in service's folder its
// cloud, and the player the one signed in. Its save file writer keeps what a sync hands the game in
// "qeld-cloud/DOCUMENT.save" under the data folder.
namespace qeld::cloudsave::tool {

template <class T, class Outcome>
engine::Task<> Watch(engine::Task<T> task, std::shared_ptr<Outcome> outcome,
                     std::shared_ptr<std::exception_ptr> failure) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            *outcome = true;
        } else {
            *outcome = co_await task;
        }
    } catch (...) {
        *failure = std::current_exception();
    }
}

// Frames of a world, each as long as the real time since the one before.
class RealTimeFrames {
public:
    explicit RealTimeFrames(engine::World& world);
    void Step();

    // Plays frames until the task ends.
    template <class T>
    T Finish(engine::Task<T> task) {
        const auto outcome =
            std::make_shared<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>>();
        const auto failure = std::make_shared<std::exception_ptr>();
        const engine::Task<> watcher = Watch(task, outcome, failure);
        while (watcher.IsRunning())
            Step();
        if (*failure)
            std::rethrow_exception(*failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(**outcome);
    }

private:
    engine::World& world;
    double lastStep;
};

struct DeviceOptions {
    engine::Path data;
    engine::Path service;
    std::optional<std::string> player;
    std::optional<std::string> deviceName;
    std::string document;
};

class ToolDevice {
public:
    explicit ToolDevice(DeviceOptions options);
    ~ToolDevice();

    template <class T>
    T Finish(engine::Task<T> task) {
        return frames.Finish(std::move(task));
    }
    // Plays frames until background uploads end.
    void Settle();

    CloudSaveServiceCore& Service() { return *service; }
    RealTimeFrames& Frames() { return frames; }
    const DeviceOptions& Options() const { return options; }
    engine::Path SaveFile() const;

private:
    static SaveFileWriter WriterInto(engine::Path file);

    const DeviceOptions options;
    engine::World world;
    RealTimeFrames frames{world};
    std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
    std::shared_ptr<CloudSaveServiceCore> service;
};

} // namespace qeld::cloudsave::tool
