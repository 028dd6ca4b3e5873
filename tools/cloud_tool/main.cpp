// qeld-cloud: looks at what the cloud save library keeps on a device. A development tool; it is not shipped.
#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/device/file_storage.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/records/report.h"
#include "cloudsave/store/stand_in_saved_games.h"
#include "engine/scene/world.h"
#include "services/platform_result.h"

#include <fmt/core.h>

#include <chrono>
#include <thread>

namespace qeld::cloudsave {
namespace {

constexpr int BAD_USAGE = 2;
constexpr std::string_view DEFAULT_DOCUMENT = "farm";

constexpr std::string_view USAGE = R"(Usage: qeld-cloud show --data DIR [options]
Prints what the device whose data folder is DIR keeps of one cloud document: the owner of its save, the
local copy of a player and the versions kept from conflicts; with a service folder, also what the player's
saved games hold there, current version first, without settling their conflicts.
  --player NAME    the player, an account of the service (nobody signed in without it)
  --service DIR    the stand-in game service's folder
  --document NAME  the document (farm)
)";

struct CommandLine {
    engine::Path data;
    std::optional<std::string> player;
    std::optional<engine::Path> service;
    std::string document{DEFAULT_DOCUMENT};
};

std::optional<CommandLine> ReadCommandLine(std::span<char*> arguments) {
    if (arguments.empty() || std::string_view(arguments[0]) != "show")
        return std::nullopt;
    CommandLine line;
    for (std::size_t i = 1; i + 1 < arguments.size(); i += 2) {
        const std::string_view option = arguments[i];
        if (option == "--data")
            line.data = arguments[i + 1];
        else if (option == "--player")
            line.player = arguments[i + 1];
        else if (option == "--service")
            line.service = engine::Path(arguments[i + 1]);
        else if (option == "--document")
            line.document = arguments[i + 1];
        else
            return std::nullopt;
    }
    if (line.data.empty() || arguments.size() % 2 == 0)
        return std::nullopt;
    return line;
}

// Plays frames until the storage's work on its workers has come back.
template <class T>
T Finish(engine::World& world, engine::Task<T> task) {
    const auto result = std::make_shared<std::optional<T>>();
    const auto failure = std::make_shared<std::exception_ptr>();
    const engine::Task<> watcher = [](engine::Task<T> task, std::shared_ptr<std::optional<T>> result,
                                      std::shared_ptr<std::exception_ptr> failure) -> engine::Task<> {
        try {
            *result = co_await task;
        } catch (...) {
            *failure = std::current_exception();
        }
    }(task, result, failure);
    while (watcher.IsRunning()) {
        world.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (*failure)
        std::rethrow_exception(*failure);
    return std::move(**result);
}

std::string Short(std::string_view hash) {
    return std::string(hash.substr(0, CloudSaveReportSave::FINGERPRINT_LENGTH));
}

std::string Flags(const LocalCopy& copy) {
    std::string flags;
    const auto add = [&](bool on, std::string_view name) {
        if (on)
            flags += fmt::format(", {}", name);
    };
    add(copy.pendingPush, "pending push");
    add(copy.diverged, "diverged");
    add(copy.saveFileOwed, "owed to the save file");
    add(copy.conflictMet, "a conflict met");
    return flags;
}

void ShowOwner(const std::optional<OwnerPointer>& pointer) {
    if (!pointer) {
        fmt::print("Owner: none recorded (a first launch)\n");
        return;
    }
    fmt::print("Owner: {}{}{}\n", pointer->owner ? Short(*pointer->owner) : "nobody signed in",
               pointer->startFresh ? ", starts fresh" : "",
               pointer->untoldOwnerChange != CloudSaveOwnerChange::None
                   ? fmt::format(", change {} still to tell", NameOf(pointer->untoldOwnerChange))
                   : "");
}

void ShowCopy(const std::optional<std::string>& key, const std::optional<LocalCopy>& copy) {
    const std::string whose = key ? Short(*key) : "nobody signed in";
    if (!copy) {
        fmt::print("Local copy of {}: none\n", whose);
        return;
    }
    fmt::print("Local copy of {}: {} bytes, {}, written {}, synced {}{}\n", whose, View(copy->payload).size(),
               Short(copy->payloadHash), TimeText(copy->writtenAtUtc),
               copy->syncedHash ? Short(*copy->syncedHash) : "never", Flags(*copy));
}

void ShowKept(const std::optional<KeptVersions>& kept) {
    if (!kept) {
        fmt::print("Kept: nothing\n");
        return;
    }
    fmt::print("Kept: {} versions in {} sets\n", kept->versions.size(), kept->sets.size());
    for (const CloudStoreVersion& version : kept->versions) {
        try {
            const CloudSaveEnvelopeHeader header = envelope::ReadHeader(View(version.bytes));
            fmt::print("  {} from {}, modified {}\n",
                       Short(header.payloadHash.value_or(PayloadHashOf(View(version.bytes)))),
                       header.deviceName.value_or("no device name"), TimeText(version.modifiedUtc));
        } catch (const CloudSaveException&) {
            fmt::print("  unreadable by this build, {}\n", Short(PayloadHashOf(View(version.bytes))));
        }
    }
}

void ShowCloud(const CommandLine& line) {
    std::vector<SharedBytes> data;
    const StandInSavedGames service(*line.service, line.player.value_or(""));
    const std::vector<SavedGameMetadata> versions = service.Peek(line.document, data);
    fmt::print("Cloud: {}\n", versions.empty() ? "nothing" : fmt::format("{} versions", versions.size()));
    for (std::size_t i = 0; i < versions.size(); ++i) {
        try {
            const CloudSaveEnvelope opened = envelope::Unwrap(View(data[i]));
            fmt::print("  {} from {}, {} bytes, modified {}\n", Short(opened.header.payloadHash.value_or("")),
                       opened.header.deviceName.value_or("no device name"), opened.payload->size(),
                       TimeText(versions[i].lastModifiedTimestamp));
        } catch (const CloudSaveException& failure) {
            fmt::print("  unreadable: {}\n", failure.what());
        }
    }
}

int Show(const CommandLine& line) {
    engine::World world;
    FileCloudSaveLocalCopyStorage storage(line.document, line.data / "ivro.mobile.cloudsave");
    const std::optional<std::string> key = line.player ? players::KeyOf(*line.player) : std::nullopt;
    ShowOwner(Finish(world, storage.ReadPointerAsync()));
    ShowCopy(key, Finish(world, storage.ReadAsync(key)));
    ShowKept(key ? Finish(world, storage.ReadKeptAsync(*key)) : std::nullopt);
    if (line.service)
        ShowCloud(line);
    return 0;
}

} // namespace
} // namespace qeld::cloudsave

int main(int argc, char** argv) {
    const auto line = qeld::cloudsave::ReadCommandLine(std::span(argv + 1, argc - 1));
    if (!line) {
        fmt::print(stderr, "{}", qeld::cloudsave::USAGE);
        return qeld::cloudsave::BAD_USAGE;
    }
    return qeld::cloudsave::Show(*line);
}
