#pragma once

#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/device/memory_storage.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "cloudsave_fixtures.h"
#include "task_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qeld::cloudsave {

// Devices of one player over one development cloud in memory, each with its own disk in memory. A kill
// drops a device's service and store and starts them again over the same disk.
class Devices {
public:
    struct Device {
        std::string name;
        std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> disk =
            std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
        std::shared_ptr<ICloudSaveInstallIdentity> install;
        std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
        std::shared_ptr<MockCloudStoreOptions> options = std::make_shared<MockCloudStoreOptions>();
        std::shared_ptr<MockCloudSaveStore> store;
        std::unique_ptr<CloudSaveServiceCore> service;
        // What the game's save file writer was handed, in order.
        std::vector<std::string> written;
        bool writerThrows = false;
        // Throws as for a payload that the game could never take.
        bool writerRefuses = false;
    };

    explicit Devices(int count) {
        for (int i = 0; i < count; ++i) {
            auto device = std::make_unique<Device>();
            device->name = std::string(1, static_cast<char>('A' + i));
            device->install = std::make_shared<FixedCloudSaveInstallIdentity>("install-" + device->name,
                                                                              "Device " + device->name);
            devices.push_back(std::move(device));
        }
    }

    Device& operator[](int index) { return *devices.at(index); }

    void Start(Device& device) {
        device.service.reset();
        device.store =
            std::make_shared<MockCloudSaveStore>("hay", device.signIn, device.options, cloud.storage, clock);
        CloudSaveConfiguration configuration(PlatformId{"hay", "hay"}, Rule(), Writer(device));
        device.service = std::make_unique<CloudSaveServiceCore>(configuration, device.signIn, device.store,
                                                                EPlatform::Android, device.disk, clock,
                                                                nullptr, device.install);
        runner.Step();
    }

    // A sync, and what the game does with its answer: once it has acted on a change of owner, the change
    // counts as told.
    CloudSyncResult Sync(Device& device) {
        CloudSyncResult answer = SyncAlone(device);
        if (answer.ownerChange != CloudSaveOwnerChange::None)
            runner.Finish(device.service->RecordTheOwnerChangeToldAsync(answer.ownerChange));
        return answer;
    }
    // A sync whose answer the game never acts on, as when the power goes first.
    CloudSyncResult SyncAlone(Device& device) { return runner.Finish(device.service->SyncAsync()); }
    void Write(Device& device, std::string_view text) {
        runner.Finish(device.service->WriteAsync(BytesOf(text), CloudSaveHints{}));
    }
    // Lets background uploads end; their payload work takes a moment of real time on a worker.
    void Settle() {
        StepUntil(
            [&] {
                return std::ranges::all_of(devices, [](const auto& device) {
                    return !device->service || device->service->IsIdle();
                });
            },
            "the devices' uploads to end");
    }
    // Plays frames, each a thirtieth of a second, until the condition holds; fails the test when it never
    // does within as many frames or half a minute of real time.
    void StepUntil(const std::function<bool()>& condition, std::string_view what, int frames = 2000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < frames && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (condition())
                return;
            runner.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!condition())
            ADD_FAILURE() << "The test waited in vain for " << what << ".";
    }

    static std::string Text(const SharedBytes& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }

    TaskRunner runner;
    MockCloud cloud;
    const std::shared_ptr<ManualCloudSaveClock> clock = std::make_shared<ManualCloudSaveClock>();
    int ruleAsked = 0;

private:
    CloudSaveConflictResolver Rule() {
        return [this](SharedConflict conflict, engine::CancellationToken token) {
            ++ruleAsked;
            return policies::NewestWins(std::move(conflict), std::move(token));
        };
    }

    static SaveFileWriter Writer(Device& device) {
        return [&device](std::string, SharedBytes payload, engine::CancellationToken) -> engine::Task<> {
            if (device.writerThrows)
                throw std::runtime_error("The save file could not be written.");
            if (device.writerRefuses)
                throw SaveFileRefused("The save file can never hold this.");
            device.written.push_back(Text(payload));
            return Done();
        };
    }
    static engine::Task<> Done() { co_return; }

    std::vector<std::unique_ptr<Device>> devices;
};

} // namespace qeld::cloudsave
