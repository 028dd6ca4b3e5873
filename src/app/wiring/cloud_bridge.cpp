/*
 * Fills the cloud bridge's ports, mostly with functions that look up the platform handler, the
 * options and the saver at each call. The bridge can therefore be built with the run's state,
 * before the platform starts.
 */
#include "app/wiring/cloud_bridge.h"

#include "core/options/option_holder.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "saves/saver.h"

namespace qeld {
namespace {

PlatformHandler* Platform() {
    return PlatformManager::Handler();
}

// Without a handler there is nothing to wait for, and the task finishes at once.
engine::Task<> JoinTheSignInAsync(engine::CancellationToken token) {
    if (PlatformHandler* handler = Platform())
        co_await handler->WaitForSignInAsync(std::move(token));
}

} // namespace

CloudSaveBridgePorts GameCloudPorts() {
    return {
        .folders = GameSaves(),
        .service = []() -> cloudsave::ICloudSaveService* {
            // No handler and a handler without a service look the same to the bridge: both give
            // null.
            return Platform() ? Platform()->CloudSave() : nullptr;
        },
        .signIn = []() -> PlayerSignIn* { return Platform() ? Platform()->SignIn() : nullptr; },
        .waitForSignIn = JoinTheSignInAsync,
        .platformKind = [] { return PlatformManager::CurrentPlatform(); },
        .activeSlot = [] { return ActiveSave(); },
        .playSlot = [](const std::string& slot) { return OptionHolder::SetOption(ACTIVE_SAVE_OPTION, slot); },
        .saved = &Saved,
        .savesAreWriting = [] { return SavesAreWriting(); },
        .waitForSaves = [] { WaitForSaves(); },
        .work = CloudBridgeWork::OfTheApp(),
    };
}

} // namespace qeld
