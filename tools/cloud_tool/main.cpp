// qeld-cloud: plays one device of the cloud save library from the command line, and looks at what a device
// keeps. A development tool; it is not shipped.
#include "cloudsave/device/file_storage.h"
#include "cloudsave/records/payload_hash.h"
#include "device_view.h"
#include "simulation_command.h"
#include "tool_device.h"

#include <fmt/core.h>

#include <map>

namespace qeld::cloudsave::tool {
namespace {

// Parses the command line, runs one command and turns its outcome into the exit code. Run picks
// between three paths: sim hands its numbers to the simulation, show reads the data folder through
// the storage alone, and write, sync and status drive a ToolDevice over the service folder.
// Asynchronous calls are played to their end by Finish, so each path reads from top to bottom. The
// two paths that look at a device end in the same ShowStorage. A result of BAD_USAGE from anywhere
// makes main print the usage text.
constexpr int BAD_USAGE = 2;
constexpr int FAILED = 1;
constexpr std::string_view DEFAULT_DOCUMENT = "farm";

constexpr std::string_view USAGE = R"(Usage: qeld-cloud COMMAND --data DIR [options]
Plays one device of the cloud save library. Two data folders are two devices; the stand-in game service's
folder is the cloud they share.
  write TEXT       stores TEXT as the device's save and uploads it, after a first sync on a device that
                   has not synced for the player yet
  sync             reconciles the device with the cloud
  status           the device's standing, once its copy was read
  show             what the device keeps of the document, and what the player's saved games hold,
                   current version first, without settling their conflicts
  sim              runs seeds of the simulation of three devices (see below)
Options:
  --service DIR    the stand-in game service's folder (needed by write, sync and status)
  --player NAME    the player signed in, an account of the service (nobody without it)
  --name NAME      the device's name (the machine's name without it)
  --document NAME  the document (farm)
  --playtime S, --progress N, --summary TEXT, --new
                   what write tells of the save: played seconds, progress, a summary, a new playthrough
Simulation: qeld-cloud sim --first-seed S --seeds N [--stand-in | --one-device] [--break NAME]
  Each device keeps the game's saves folder, with its farms and their backups, in a folder of its own.
  --stand-in       the devices share the stand-in saved-games service, in a fresh folder for each seed,
                   instead of the development cloud in memory
  --one-device     one device over the development cloud without faults, kills or cancels, whose rule
                   must never ask the player
  --break NAME     builds one deliberate fault into the code it tries, which some seed must catch;
                   --break list prints the names
)";

constexpr std::string_view ONE_DEVICE_OVER_THE_STAND_IN =
    "--one-device plays the development cloud only: the stand-in service answers on later frames, so a "
    "save can land while a sync hands the device over to another account, and the player is then rightly "
    "asked which farm to keep.\n";

struct CommandLine {
    std::string command;
    std::optional<std::string> text;
    // Keys are kept without their dashes, so "--data DIR" is found under "data". The transparent
    // std::less<> lets Option look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> options;
    bool newPlaythrough = false;
    bool standIn = false;
    bool oneDevice = false;

    std::optional<std::string> Option(std::string_view name) const {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
};

// Expects the arguments without the program's name. Names of options are not checked here: an
// unknown one is stored and nobody asks for it, while a stray word without dashes refuses the
// whole line.
std::optional<CommandLine> ReadCommandLine(std::span<char*> arguments) {
    if (arguments.empty())
        return std::nullopt;
    CommandLine line{arguments[0], {}, {}, false, false, false};
    std::size_t i = 1;
    if (line.command == "write") {
        // The text is taken before the options are read, so it may itself begin with dashes:
        // "write --new --data d" stores the text "--new" and leaves newPlaythrough false.
        if (arguments.size() < 2)
            return std::nullopt;
        line.text = arguments[1];
        i = 2;
    }
    for (; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // These three take no value. All branches of the conditional are bool members, so it
        // yields the member itself and the assignment sets the chosen one.
        if (option == "--new" || option == "--stand-in" || option == "--one-device") {
            (option == "--new"        ? line.newPlaythrough
             : option == "--stand-in" ? line.standIn
                                      : line.oneDevice) = true;
            continue;
        }
        // The second check keeps the ++i below within the arguments: an option that comes last
        // without its value refuses the line.
        if (!option.starts_with("--") || i + 1 >= arguments.size())
            return std::nullopt;
        // The value is taken whatever it looks like, dashes included. emplace keeps the first of
        // duplicates, so "--player a --player b" plays a.
        line.options.emplace(std::string(option.substr(2)), arguments[++i]);
    }
    return line;
}

// An absent option stays absent. stoll reads leading digits, "12abc" as 12, and throws for text
// without any or for a number out of range; for write's progress that ends in the catch of
// RunOnTheDevice.
std::optional<std::int64_t> Number(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return std::stoll(*text);
}

// The owner, the copy the device runs on, the player's own when that is another, and the player's kept sets.
void ShowStorage(RealTimeFrames& frames, FileCloudSaveLocalCopyStorage& storage,
                 const DeviceOptions& options) {
    const std::optional<std::string> key = options.player ? players::KeyOf(*options.player) : std::nullopt;
    const std::optional<OwnerPointer> pointer = frames.Finish(storage.ReadPointerAsync());
    // No pointer at all and a pointer that names nobody both give an empty owner, so the same copy
    // is read for either.
    const std::optional<std::string> owner = pointer ? pointer->owner : std::nullopt;
    ShowOwner(pointer);
    ShowCopy(owner, frames.Finish(storage.ReadAsync(owner)));
    // Two empty optionals are equal, so with nobody signed in on a device that nobody owns the one
    // copy is printed once. An empty owner and a signed-in player differ, and both copies are
    // printed.
    if (key != owner)
        ShowCopy(key, frames.Finish(storage.ReadAsync(key)));
    ShowKept(key ? frames.Finish(storage.ReadKeptAsync(*key)) : std::nullopt);
}

void ShowTheDevice(ToolDevice& device) {
    const DeviceOptions& options = device.Options();
    fmt::print("Status: {}{}\n", NameOf(device.Service().Status()),
               device.Service().UploadsStopped() ? ", uploads stopped" : "");
    if (device.Service().LastError() != PlatformError::None)
        fmt::print("Last error: {}\n", NameOf(device.Service().LastError()));
    // A second storage over the device's document and folder. The folder's name must stay the same
    // as in Show, or the two would look at different places.
    FileCloudSaveLocalCopyStorage storage(options.document, options.data / "ivro.mobile.cloudsave");
    ShowStorage(device.Frames(), storage, options);
    ShowCloud(options.service, options.player, options.document);
}

// The device copy is read once the service is no longer busy.
engine::Task<> UntilTheCopyIsRead(const CloudSaveServiceCore& service) {
    // Any status but Busy ends the wait, a failed one too. The service is held by reference and
    // must outlive the task.
    co_await engine::WaitUntil([&service] { return service.Status() != CloudSyncStatus::Busy; });
}

// A sync, and what a game does with its answer: with nothing of its own to clear, it has acted on a change
// of owner once it is told, so the next run does not tell it again.
CloudSyncResult SyncAsAGame(ToolDevice& device) {
    CloudSyncResult result = device.Finish(device.Service().SyncAsync());
    if (result.ownerChange != CloudSaveOwnerChange::None)
        device.Finish(device.Service().RecordTheOwnerChangeToldAsync(result.ownerChange));
    return result;
}

int RunOnTheDevice(const CommandLine& line, DeviceOptions options) {
    // Comes before the options are moved into the device, which leaves options.service
    // unspecified.
    engine::FileSystem::CreateFolders(options.service);
    // Declared outside the try, so that the handler can still show the device after a failure.
    ToolDevice device(std::move(options));
    // While the status is still Busy, the check for OwnerChangeDue below would miss a change that
    // is due and write would skip its first sync.
    device.Finish(UntilTheCopyIsRead(device.Service()));
    try {
        if (line.command == "write") {
            // Until a sync hands the device over to the player signed in, its saves stay nobody's and
            // nothing is uploaded, so the sync that the game's start makes comes first.
            if (device.Service().Status() == CloudSyncStatus::OwnerChangeDue)
                fmt::print("A first sync comes first: {}\n", SyncAsAGame(device).ToString());
            CloudSaveHints hints;
            if (const auto playtime = line.Option("playtime"))
                hints.playtimeSeconds = std::stod(*playtime);
            hints.progressScore = Number(line.Option("progress"));
            hints.summary = line.Option("summary");
            // ReadCommandLine refuses write without its text, so the optional holds a value here,
            // though perhaps an empty one.
            const SharedBytes payload = Share(ByteBuffer(line.text->begin(), line.text->end()));
            device.Finish(device.Service().WriteAsync(
                payload, line.newPlaythrough ? CloudSavePlaythrough::New : CloudSavePlaythrough::Continue,
                hints));
            fmt::print("Wrote {} bytes to the device.\n", payload->size());
        } else if (line.command == "sync") {
            const CloudSyncResult result = SyncAsAGame(device);
            fmt::print("{}\n", result.ToString());
            if (result.localChanged)
                fmt::print("The save file holds {} bytes.\n", View(result.data).size());
        }
        // Reached by status as well, which matches neither branch above. Within the try, so that
        // what it throws is reported like a failure of the command.
        device.Settle();
    } catch (const std::exception& failure) {
        fmt::print("Failed: {}\n", failure.what());
        ShowTheDevice(device);
        return FAILED;
    }
    ShowTheDevice(device);
    return 0;
}

// Builds no ToolDevice and makes no sync, which is why show can do without a service folder.
int Show(const CommandLine& line, const DeviceOptions& options) {
    engine::World world;
    FileCloudSaveLocalCopyStorage storage(options.document, options.data / "ivro.mobile.cloudsave");
    RealTimeFrames frames(world);
    ShowStorage(frames, storage, options);
    if (line.Option("service"))
        ShowCloud(options.service, options.player, options.document);
    return 0;
}

int Run(const CommandLine& line) {
    if (line.command == "sim") {
        const std::optional<std::string> breakage = line.Option("break");
        if (breakage == "list") {
            fmt::print("{}", BreakNames());
            return 0;
        }
        // Refused before any seed runs; an absent option is no breakage and passes.
        if (breakage && !IsBreakName(*breakage)) {
            fmt::print(stderr, "There is no break \"{}\". The breaks are:\n{}", *breakage, BreakNames());
            return BAD_USAGE;
        }
        if (line.standIn && line.oneDevice) {
            fmt::print(stderr, "{}", ONE_DEVICE_OVER_THE_STAND_IN);
            return BAD_USAGE;
        }
        // Without options this is first seed 1 and a count of 100; "--first-seed 5 --seeds 20"
        // gives 5 and 20.
        return RunSimulation(
            {.first = static_cast<std::uint64_t>(Number(line.Option("first-seed")).value_or(1)),
             .count = static_cast<int>(Number(line.Option("seeds")).value_or(100)),
             .standIn = line.standIn,
             .oneDevice = line.oneDevice,
             .breakage = breakage});
    }
    // A missing folder becomes an empty string, so the checks below treat it like one given as
    // empty text.
    DeviceOptions options{line.Option("data").value_or(""), line.Option("service").value_or(""),
                          line.Option("player"), line.Option("name"),
                          line.Option("document").value_or(std::string(DEFAULT_DOCUMENT))};
    if (options.data.empty())
        return BAD_USAGE;
    // Decided before the service folder is asked for, since show only adds the cloud's part when
    // it has one.
    if (line.command == "show")
        return Show(line, options);
    // Stops an unknown command before RunOnTheDevice, which would create the service folder and
    // otherwise treat it like status.
    if (line.command != "write" && line.command != "sync" && line.command != "status")
        return BAD_USAGE;
    if (options.service.empty())
        return BAD_USAGE;
    return RunOnTheDevice(line, std::move(options));
}

} // namespace
} // namespace qeld::cloudsave::tool

int main(int argc, char** argv) {
    const auto line = qeld::cloudsave::tool::ReadCommandLine(std::span(argv + 1, argc - 1));
    const int exit = line ? qeld::cloudsave::tool::Run(*line) : qeld::cloudsave::tool::BAD_USAGE;
    // Follows any message that Run printed itself, such as the list of breaks. It goes to stderr,
    // apart from a command's results.
    if (exit == qeld::cloudsave::tool::BAD_USAGE)
        fmt::print(stderr, "{}", qeld::cloudsave::tool::USAGE);
    return exit;
}
