#pragma once

#include "cloud/cloud_save_bridge.h"
#include "cloudsave/service/cloud_save_service.h"
#include "driver/game_driver.h"
#include "engine/base/files/file_system.h"
#include "support/service_calls.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Two devices are two data folders over one stand-in game service, played one after the other.
namespace qeld {

// Every line the game logs while it lives.
class LogText {
public:
    std::string Text() {
        const std::scoped_lock lock(mutex);
        return text;
    }

private:
    std::mutex mutex;
    std::string text;
    engine::LogRedirect redirect{[this](engine::LogLevel, std::string_view message) {
        const std::scoped_lock lock(mutex);
        text.append(message).push_back('\n');
    }};
};

// A phone and a tablet signed in to the same account. One runtime lives at a time, so taking one device
// ends the other's run; its data folder stays.
struct TwoDevices {
    TempFolder service;
    std::optional<GameDriver> phoneDriver;
    std::optional<GameDriver> tabletDriver;

    GameDriver& Take(std::optional<GameDriver>& taken, std::optional<GameDriver>& other,
                     const char* profile) {
        if (other)
            other->runtime.reset();
        if (!taken) {
            taken.emplace(*engine::DeviceProfile::Named(profile));
            taken->services.gameServiceFolder = service.path;
        }
        return *taken;
    }
    GameDriver& Phone() { return Take(phoneDriver, tabletDriver, "phone"); }
    GameDriver& Tablet() { return Take(tabletDriver, phoneDriver, "tablet"); }

    void Settings(std::string_view lines) const {
        engine::FileSystem::Write(service.path / "service.txt", lines);
    }
    int Commits() const { return CallsLogged(service.path, "commit saves: written"); }
};

// The stand-in service answers from files, in real time, so the frames go at the speed of a device's.
inline void RealWait(GameDriver& device, float seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        device.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

inline void RealWaitUntil(GameDriver& device, const std::function<bool()>& condition, float seconds = 30,
                          std::string_view what = "what it waited for") {
    for (int frame = 0; frame < seconds * 60 && !condition(); ++frame) {
        device.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(condition()) << "The test waited " << seconds << " s in vain for " << what << ".";
}

// No sync runs, and no upload is scheduled or under way, in the game or in the service.
inline void SettleTheCloud(GameDriver& device) {
    RealWaitUntil(
        device,
        [&] {
            const CloudSaveBridge& cloud = device.Cloud();
            const cloudsave::ICloudSaveService* service = cloud.Service();
            return !cloud.IsSyncing() && !cloud.IsUploading() && (!service || !service->IsUploading());
        },
        30, "the cloud to settle");
}

// Boots as a device does, and waits for the title.
inline void Launch(GameDriver& device) {
    device.Boot();
    RealWaitUntil(device, [&] { return device.Scene().name == "MainScene"; });
    device.Step(2);
}

// Plays a moment, and leaves a code window of its own on the farm.
inline void PlayAMoment(GameDriver& device, std::string_view window, std::string_view code = "harvest()\n") {
    device.Tap("Play");
    device.Wait(1);
    engine::FileSystem::Write(device.data.path / "Saves" / "Save0" / window, code);
}

// The phone, started under these lines of service.txt, plays a moment that leaves "late.py" on its farm.
inline GameDriver& PhonePlayingUnder(TwoDevices& devices, std::string_view settings) {
    devices.Settings(settings);
    Launch(devices.Phone());
    PlayAMoment(devices.Phone(), "late.py", "move(North)\n");
    return devices.Phone();
}

// Plays a moment, leaves a code window of its own, and goes back to the title, which saves.
inline void PlayAndSave(GameDriver& device, std::string_view window) {
    PlayAMoment(device, window);
    device.Tap("Menu");
    device.WaitUntil([&] { return device.FindReachable("Play") != nullptr; });
    SettleTheCloud(device);
}

// A whole run: starts the app, plays a moment that leaves a code window of its own, and quits.
inline void PlayARun(GameDriver& device, std::string_view window) {
    Launch(device);
    PlayAndSave(device, window);
    device.Quit();
}

// The files of a slot but the builtins, which never travel.
inline std::vector<std::string> FilesOf(const engine::Path& slot) {
    std::vector<std::string> names;
    for (const engine::Path& file : engine::FileSystem::ListFiles(slot))
        if (file.filename() != "__builtins__.py")
            names.push_back(file.filename().string());
    std::ranges::sort(names);
    return names;
}

} // namespace qeld
