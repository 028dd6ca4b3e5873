#include "engine/host/host.h"

#include "engine/base/crypto.h"
#include "engine/base/files/assets.h"
#include "engine/base/memory.h"
#include "engine/host/event_pump.h"
#include "engine/host/host_options.h"
#include "engine/host/quit_requests.h"
#include "engine/host/runtime.h"
#include "engine/host/window.h"

#include <cstdlib>
#include <optional>
#include <thread>

namespace qeld::engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

constexpr auto BACKGROUND_POLL = std::chrono::milliseconds(50);
// While work is claimed in the background, its tasks go on at about the pace of frames.
constexpr auto BACKGROUND_WORK_POLL = std::chrono::milliseconds(16);
constexpr Seconds BACKGROUND_WORK_LIMIT(BackgroundWork::BACKGROUND_SECONDS);
constexpr Seconds QUIT_WORK_LIMIT(BackgroundWork::QUIT_SECONDS);
constexpr std::string_view DATA_FOLDER_LOCK = ".lock";

void RequireAssets() {
    if (Assets::ListFiles("Shaders").empty())
        throw HostError(fmt::format("The game's files are missing from {}.", Assets::Root().string()));
}

// The game starts all the same, and tells the player that nothing can be saved.
void WarnUnlessWritable(const Path& folder) {
    try {
        FileSystem::CreateFolders(folder);
        const Path probe = folder / ("." + NewGuid());
        FileSystem::Write(probe, "");
        FileSystem::Remove(probe);
    } catch (const IoError& failure) {
        LogWarning("The data folder {} cannot be written to: {}", folder.string(), failure.what());
    }
}

// Two games on one folder would write over each other's saves, and each would take the other's staging
// files for leftovers of a kill. A folder that cannot be written to is warned of above, and holds no lock.
void LockDataFolder(const Path& folder, std::optional<FileLock>& lock) try {
    lock.emplace(folder / DATA_FOLDER_LOCK, LockWait::Never);
} catch (const IoError& failure) {
    if (failure.cause == std::errc::resource_unavailable_try_again)
        throw HostError(fmt::format("Another game is running on the data folder {}, so this one does not "
                                    "start. Close that one first, or name another folder with --data.",
                                    folder.string()));
}

void Show(Runtime& runtime, Window& window) {
    const Device& device = runtime.device;
    window.Apply(device.display, device.profile.system == OperatingSystem::Linux);
    window.ApplyTextInput(runtime.input);
    if (Time::FrameCount() % std::max(device.display.renderFrameInterval, 1) != 0)
        return;
    CallLogged([&] { runtime.graphics.Render(); });
    runtime.graphics.Present(window.Size());
    // Drawing into a connection that the server has closed keeps the graphics driver busy for half a minute
    // before it gives up, so the connection is looked at just before the picture goes out.
    runtime.graphics.Finish();
    quit_requests::CheckDisplay();
    if (!quit_requests::IsDisplayLost())
        window.Swap();
}

bool IsQuitRequested(const Runtime& runtime) {
    return runtime.device.IsQuitRequested() || quit_requests::IsQuitRequested();
}

// In the background the app's claimed work goes on until it ends or its time is up; then the app sleeps.
void SleepInBackground(Runtime& runtime, Clock::duration sinceBackground, Seconds elapsed) {
    if (!runtime.device.backgroundWork.IsClaimed() || sinceBackground > BACKGROUND_WORK_LIMIT) {
        std::this_thread::sleep_for(BACKGROUND_POLL);
        return;
    }
    runtime.StepInBackground(elapsed.count());
    std::this_thread::sleep_for(BACKGROUND_WORK_POLL);
}

// Going to the background first starts what must reach its end, such as the save's way to the cloud.
void FinishClaimedWork(Runtime& runtime) {
    runtime.SetPaused(true);
    const Clock::time_point start = Clock::now();
    Clock::time_point lastStep = start;
    while (runtime.device.backgroundWork.IsClaimed() && Clock::now() - start < QUIT_WORK_LIMIT) {
        std::this_thread::sleep_for(BACKGROUND_WORK_POLL);
        const Clock::time_point now = Clock::now();
        runtime.StepInBackground(Seconds(now - std::exchange(lastStep, now)).count());
    }
    if (runtime.device.backgroundWork.IsClaimed())
        LogWarning("The app ended before the work it began on going to the background was done.");
}

void RunFrames(Runtime& runtime, Window& window) {
    EventPump pump(runtime);
    Clock::time_point lastFrame = Clock::now();
    std::optional<Clock::time_point> backgroundSince;
    for (pump.Pump(); !IsQuitRequested(runtime); pump.Pump()) {
        const Clock::time_point now = Clock::now();
        const Seconds elapsed = now - std::exchange(lastFrame, now);
        if (runtime.IsPaused()) {
            if (!backgroundSince)
                backgroundSince = now;
            SleepInBackground(runtime, now - *backgroundSince, elapsed);
            continue;
        }
        backgroundSince.reset();
        runtime.Step(elapsed.count());
        if (!quit_requests::IsDisplayLost())
            Show(runtime, window);
        if (const std::optional<float> rate = runtime.device.FrameRateLimit())
            std::this_thread::sleep_for(Seconds(1 / *rate) - (Clock::now() - now));
    }
}

} // namespace

int RunHost(int argc, char** argv, const std::string& appName,
            const std::function<void(Runtime&)>& startGame) try {
    const HostOptions options =
        HostOptions::Parse(std::vector<std::string_view>(argv + 1, argv + argc), appName);
    if (options.showHelp) {
        fmt::print("{}", HostOptions::Help());
        return 0;
    }
    quit_requests::CatchSignals();
    RequireAssets();
    WarnUnlessWritable(options.dataFolder);
    std::optional<FileLock> dataFolderLock;
    LockDataFolder(options.dataFolder, dataFolderLock);
    KeepFreedMemory();

    Window window(appName, options.profile.screenSize);
    DesktopServices services;
    services.gameServiceFolder = options.serviceFolder;
    services.companionFolder = options.companionFolder;
    Runtime runtime(options.profile, services, options.dataFolder, AudioOutput::Speakers,
                    options.cacheFolder);
    runtime.device.SetScreenSize(window.Size());
    startGame(runtime);
    RunFrames(runtime, window);
    FinishClaimedWork(runtime);
    runtime.Quit();
    // The window and its context cannot be taken down without their display; the closing save is made.
    if (quit_requests::IsDisplayLost()) {
        LogWarning("The window or its display went away, so the game ended.");
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}

} // namespace qeld::engine
