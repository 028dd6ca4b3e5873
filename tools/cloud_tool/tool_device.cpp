#include "tool_device.h"

#include "cloudsave/device/file_storage.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/store/play_games_store.h"
#include "cloudsave/store/stand_in_saved_games.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace qeld::cloudsave::tool {
namespace {

// Longer than any deadline of the service, so a hanging upload shows as a failure of the tool.
constexpr double LONGEST_SETTLE_SECONDS = 60;
constexpr std::string_view FOLDER = "ivro.mobile.cloudsave";

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string MachineName() {
    // Filled with zeros and offered one byte short, so the name ends in a zero even when it is cut
    // off.
    std::array<char, 256> name{};
    return gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string();
}

// The parameters are taken by value because the coroutine can outlive its caller's variables, and
// the worker's function copies them again for the same reason.
engine::Task<> WriteTheSaveFile(engine::Path file, SharedBytes payload) {
    co_await engine::RunOnWorker([file, payload] {
        engine::FileSystem::CreateFolders(file.parent_path());
        engine::FileSystem::WriteAtomically(file, std::string(payload->begin(), payload->end()));
    });
}

// Like the game's: the further playthrough, else the newer save. The tool shows no picker.
CloudSaveConflictResolver Rule() {
    return policies::Chain({policies::HighestProgress, policies::NewestWins});
}

} // namespace

// The first frame is measured from here, so it includes the time that setting up the device takes.
RealTimeFrames::RealTimeFrames(engine::World& world) : world(world), lastStep(Seconds()) {}

void RealTimeFrames::Step() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double now = Seconds();
    // The measured time counts, not the sleep asked for: if the 2 ms take 5, the world moves on by
    // 0.005 seconds.
    world.Step(static_cast<float>(now - lastStep));
    lastStep = now;
}

ToolDevice::ToolDevice(DeviceOptions given) : options(std::move(given)) {
    auto storage = std::make_shared<FileCloudSaveLocalCopyStorage>(options.document, options.data / FOLDER);
    // The name is looked up only when the identity asks for it. The function holds its own copy of
    // the option.
    auto install = std::make_shared<FileCloudSaveInstallIdentity>(
        options.data / FOLDER, [name = options.deviceName] { return name ? *name : MachineName(); });
    const std::string account = options.player.value_or("");
    auto store =
        std::make_shared<PlayGamesStore>(std::make_shared<StandInSavedGames>(options.service, account));
    CloudSaveConfiguration configuration(PlatformId{options.document, options.document}, Rule(),
                                         WriterInto(SaveFile()));
    // Has to precede the construction of the service, which moves the configuration away.
    configuration.Validate();
    if (options.player)
        signIn->SignIn(*options.player);
    else
        signIn->SignOut();
    service = std::make_shared<CloudSaveServiceCore>(std::move(configuration), signIn, std::move(store),
                                                     EPlatform::Android, std::move(storage), nullptr, nullptr,
                                                     std::move(install));
}

ToolDevice::~ToolDevice() {
    // Runs before the members are destroyed, so the world and the sign-in still exist while the
    // service shuts down.
    service->Dispose();
}

engine::Path ToolDevice::SaveFile() const {
    return options.data / "qeld-cloud" / (options.document + ".save");
}

SaveFileWriter ToolDevice::WriterInto(engine::Path file) {
    // Captures the path alone, not the device. The cancellation token is not used: a write that
    // has begun is carried through.
    return [file](std::string, SharedBytes payload, engine::CancellationToken) {
        return WriteTheSaveFile(file, std::move(payload));
    };
}

void ToolDevice::Settle() {
    const double end = Seconds() + LONGEST_SETTLE_SECONDS;
    // One frame is played before the first question, even when the service is already idle. At the
    // time limit the loop just ends, so IsIdle tells whether the work was finished.
    frames.Step();
    while (!service->IsIdle() && Seconds() < end)
        frames.Step();
}

} // namespace qeld::cloudsave::tool
