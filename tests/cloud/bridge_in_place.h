#pragma once

#include "cloud/cloud_save_bridge.h"
#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/service/cloud_save_service.h"
#include "core/platform_kind.h"

#include <functional>
#include <memory>
#include <string>

namespace qeld {

// The ports of a bridge over a service that the test makes itself, on a device that plays the first slot:
// the bridge runs its work in place and tells the time by the clock that the test moves, so that it waits
// for that clock alone.
inline CloudSaveBridgePorts PortsInPlace(SaveFolders folders,
                                         std::function<cloudsave::ICloudSaveService*()> service,
                                         engine::Event<>& saved,
                                         std::shared_ptr<cloudsave::ManualCloudSaveClock> clock) {
    return {
        .folders = std::move(folders),
        .service = std::move(service),
        .signIn = [] { return nullptr; },
        .waitForSignIn = [](engine::CancellationToken) -> engine::Task<> { co_return; },
        .platformKind = [] { return EPlatform::Android; },
        .activeSlot = [] { return std::string(FIRST_SAVE); },
        .playSlot = [](const std::string&) { return true; },
        .saved = &saved,
        .savesAreWriting = [] { return false; },
        .waitForSaves = [] {},
        .work =
            {
                .run = [](std::function<void()> work) -> engine::Task<> {
                    work();
                    co_return;
                },
                .now = [clock] { return static_cast<double>(clock->UtcNow().ticks) / 1e7; },
                .utcNow = [clock] { return clock->UtcNow(); },
            },
    };
}

} // namespace qeld
