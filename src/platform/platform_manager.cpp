/*
 * Chooses the handler that suits the device and passes the engine's callbacks on to it. One
 * manager is in force at a time: OnCreated claims `instance`, and a manager that finds it taken
 * destroys itself. The static queries read the atomics above the class's methods, so callers need
 * no manager at hand; with none in force they answer Unknown, false or null.
 */
#include "platform/platform_manager.h"

#include "engine/device/device.h"
#include "platform/android/android_handler.h"
#include "platform/frame_rates.h"

#include <atomic>

namespace qeld {
namespace {

// Of the manager in force, the one that lives; cleared as it goes, so that the next run starts unknown.
std::atomic<EPlatform> currentPlatform = EPlatform::Unknown;
std::atomic<PlatformManager*> instance = nullptr;

std::unique_ptr<PlatformHandler> DecidePlatformHandler(EPlatform platform, PlatformPorts ports) {
    switch (platform) {
    // No handler is made for an unknown platform, which is why the callbacks below test for null
    // first.
    case EPlatform::Unknown: return nullptr;
    case EPlatform::Android:
        return std::make_unique<AndroidHandler>(ports, AndroidRuntime(*engine::Device::Inst()));
    case EPlatform::IPhonePlayer: return std::make_unique<MobileHandler>(ports);
    default: return std::make_unique<PlatformHandler>(ports);
    }
}

} // namespace

EPlatform PlatformManager::CurrentPlatform() {
    return currentPlatform;
}

bool PlatformManager::IsMobile() {
    return currentPlatform == EPlatform::Android || currentPlatform == EPlatform::IPhonePlayer;
}

PlatformHandler* PlatformManager::Handler() {
    PlatformManager* manager = instance;
    return manager ? manager->handler.get() : nullptr;
}

void PlatformManager::NoteFrameRate(int rate) {
    if (PlatformManager* manager = instance)
        manager->appliedFrameRate = rate;
}

EPlatform PlatformManager::DecideCurrentPlatform() {
    const engine::Device* device = engine::Device::Inst();
    if (!device)
        return EPlatform::Unknown;
    return device->profile.system == engine::OperatingSystem::Android ? EPlatform::Android : EPlatform::Linux;
}

PlatformManager::~PlatformManager() {
    PlatformManager* self = this;
    // A duplicate that destroys itself finds another manager's pointer here, so the exchange fails
    // and the platform in force stays known.
    if (instance.compare_exchange_strong(self, nullptr))
        currentPlatform = EPlatform::Unknown;
}

void PlatformManager::OnCreated() {
    PlatformManager* none = nullptr;
    if (!instance.compare_exchange_strong(none, this))
        return Destroy();
    // The platform is set before the handler is made and initialised, because handler code asks
    // CurrentPlatform(), for instance when it creates the cloud save.
    currentPlatform = DecideCurrentPlatform();
    handler = DecidePlatformHandler(currentPlatform, ports);
    if (handler)
        handler->Init();
}

void PlatformManager::Update() {
    if (handler)
        handler->Update();
}

void PlatformManager::OnApplicationFocus(bool focused) {
    // Until NoteFrameRate has recorded a rate there is nothing to ask the screen for again.
    if (focused && appliedFrameRate)
        FrameRates::AskScreenAgain(*appliedFrameRate);
    if (handler)
        handler->OnFocusChanged(focused);
}

void PlatformManager::OnApplicationPause(bool paused) {
    if (handler)
        handler->OnApplicationPaused(paused);
}

void PlatformManager::OnApplicationQuit() {
    if (handler)
        handler->Release();
}

} // namespace qeld
