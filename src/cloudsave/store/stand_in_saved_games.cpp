#include "cloudsave/store/stand_in_saved_games.h"

#include "engine/base/files/json_view.h"
#include "engine/base/log.h"
#include "engine/base/text/strings.h"
#include "engine/base/threads/jobs.h"
#include "engine/scene/task.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <thread>

namespace qeld::cloudsave {

using engine::FileSystem;
using engine::Path;

struct StandInSavedGames::Shared {
    ServiceFolder service;
    std::string account;
    // Stamps the versions it writes; the system's clock unless told otherwise.
    std::function<engine::UtcTime()> now;
};

namespace {

using Status = SavedGameRequestStatus;

constexpr std::string_view FAIL_NEXT = "fail next";
constexpr std::string_view LOSE_BYTES = "lose bytes";
// Far past what any account's saves reach, and far below where the next revision would wrap.
constexpr std::int64_t MAX_REVISION = std::int64_t(1) << 53;

struct Version {
    SavedGameMetadata metadata;
    SharedBytes data;
    Path file;
};

// What service.txt says for one call.
struct Answering {
    double delaySeconds = 0;
    bool offline = false;
    bool onWorker = false;
    bool conflicting = false;
};

bool IsOn(std::string_view value) {
    return value == "yes" || value == "on" || value == "true";
}

// Takes a one-shot line out of service.txt, so that it fires once.
std::string TakeLine(const ServiceFolder& service, std::string_view name) {
    const Path file = service.Root() / "service.txt";
    const engine::FileLock lock(service.Root() / "service.lock");
    const std::string value(service.ReadSettings().Text(name));
    if (value.empty())
        return value;
    const std::string text = FileSystem::ReadText(file);
    std::string kept;
    for (const std::string_view line : engine::Split(text, "\n")) {
        const std::string_view trimmed = engine::Trim(line);
        const std::size_t split = trimmed.find('=');
        if (split == trimmed.npos || engine::Trim(trimmed.substr(0, split)) != name)
            kept += std::string(line) + "\n";
    }
    FileSystem::WriteAtomically(file, kept);
    return value;
}

std::optional<Status> FailureAsked(const ServiceFolder& service) {
    const std::string failure = TakeLine(service, FAIL_NEXT);
    if (failure == "timeout")
        return Status::TimeoutError;
    if (failure == "internal")
        return Status::InternalError;
    if (failure == "signed out")
        return Status::AuthenticationError;
    if (failure == "bad input")
        return Status::BadInputError;
    return std::nullopt;
}

Answering AnsweringNow(const ServiceFolder& service) {
    const ServiceSettings settings = service.ReadSettings();
    return {settings.Number("slow").value_or(0), IsOn(settings.Text("offline")),
            settings.Text("answer on") == "worker", IsOn(settings.Text("conflicting"))};
}

engine::Task<> AnswerLater(double seconds, std::function<void()> answer) {
    co_await (seconds > 0 ? engine::RealDelay(seconds) : engine::NextFrame());
    engine::CallLogged(answer);
}

// On a later frame, or from a worker, after the delay that service.txt asks for; never when offline.
void Deliver(const Answering& answering, std::function<void()> answer) {
    if (answering.offline)
        return;
    if (answering.onWorker) {
        engine::Schedule([seconds = answering.delaySeconds, answer = std::move(answer)] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            answer();
        });
        return;
    }
    AnswerLater(answering.delaySeconds, std::move(answer));
}

Path FolderOf(const StandInSavedGames::Shared& shared) {
    return shared.service.AccountFolder(shared.account) / "saved games";
}

std::string_view Chars(const ByteBuffer& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A competing version's file carries its revision in its name, "<document>.<revision>.save".
std::int64_t RevisionInName(const Path& file, const std::string& filename) {
    const std::string name = file.filename().string();
    const std::string prefix = filename + ".";
    constexpr std::string_view SUFFIX = ".save";
    if (name.size() <= prefix.size() + SUFFIX.size() || !name.starts_with(prefix) || !name.ends_with(SUFFIX))
        return 0;
    const std::string_view digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - SUFFIX.size());
    std::int64_t revision = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), revision);
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    return whole && revision >= 0 && revision <= MAX_REVISION ? revision : 0;
}

// A file that this service never wrote so, damaged or made by hand, still reads as a version: the damage of
// its first line is told in the log and the calls, and its bytes go to the game as they are, whose own checks
// refuse them with their reason. So a damaged file reads as a save refused, never as a lost connection.
std::optional<Version> ReadVersion(const StandInSavedGames::Shared& shared, const Path& file,
                                   const std::string& filename) {
    if (!FileSystem::FileExists(file))
        return std::nullopt;
    const std::string raw = FileSystem::ReadBytes(file);
    const std::size_t end = raw.find('\n');
    const std::string_view bytes =
        end == raw.npos ? std::string_view() : std::string_view(raw).substr(end + 1);
    Version version{
        {filename, {}, RevisionInName(file, filename)}, Share(ByteBuffer(bytes.begin(), bytes.end())), file};
    try {
        const engine::JsonView about = engine::JsonView::Parse(raw.substr(0, end), file.filename().string());
        version.metadata.lastModifiedTimestamp =
            engine::UtcTime::ParseIso8601(about.Get<std::string>("modified", "")).value_or(engine::UtcTime{});
        const auto revision = about.Get<std::int64_t>("revision", 0);
        if (revision < 0 || revision > MAX_REVISION)
            throw std::out_of_range(
                fmt::format("its revision {} lies outside 0 to {}", revision, MAX_REVISION));
        version.metadata.revision = revision;
    } catch (const std::exception& failure) {
        const std::string reason = engine::Printable(failure.what(), 300);
        engine::LogWarning(
            "The stand-in saved games' file {} is damaged, and its bytes go to the game as they are: {}",
            file.string(), reason);
        shared.service.LogCall(shared.account, "read " + file.filename().string(), "damaged: " + reason);
    }
    return version;
}

void WriteVersion(const Path& file, const Version& version, const SavedGameMetadataUpdate& update) {
    engine::Json about =
        engine::Json::Object{{"revision", version.metadata.revision},
                             {"modified", version.metadata.lastModifiedTimestamp.ToIso8601()}};
    if (update.playedTime)
        about.Set("playedMs", static_cast<std::int64_t>(update.playedTime->count()));
    if (update.description)
        about.Set("description", *update.description);
    FileSystem::CreateFolders(file.parent_path());
    FileSystem::WriteAtomically(file, about.ToText() + "\n" + std::string(Chars(*version.data)));
}

// The competing versions of a document, oldest first.
std::vector<Version> Competing(const StandInSavedGames::Shared& shared, const std::string& filename) {
    const Path folder = FolderOf(shared);
    std::vector<Version> versions;
    if (!FileSystem::FolderExists(folder))
        return versions;
    for (const Path& file : FileSystem::ListFiles(folder)) {
        const std::string name = file.filename().string();
        if (name.starts_with(filename + ".") && name.ends_with(".save") && name != filename + ".save")
            versions.push_back(*ReadVersion(shared, file, filename));
    }
    std::ranges::sort(versions, {}, [](const Version& version) { return version.metadata.revision; });
    return versions;
}

std::int64_t NextRevision(const StandInSavedGames::Shared& shared, const std::string& filename) {
    std::int64_t highest = 0;
    if (const auto current = ReadVersion(shared, FolderOf(shared) / (filename + ".save"), filename))
        highest = current->metadata.revision;
    for (const Version& version : Competing(shared, filename))
        highest = std::max(highest, version.metadata.revision);
    return highest + 1;
}

Version CurrentOf(const StandInSavedGames::Shared& shared, const std::string& filename) {
    const Path folder = FolderOf(shared);
    return ReadVersion(shared, folder / (filename + ".save"), filename)
        .value_or(Version{{filename, {}, 0}, Share({}), folder / (filename + ".save")});
}

class RoundResolver;

// Offers the first competing version as a round, or answers the opening once none is left.
void NextRound(std::shared_ptr<StandInSavedGames::Shared> shared, std::string filename,
               ISavedGamesClient::ConflictCallback onConflict, ISavedGamesClient::OpenedCallback onOpened);

class RoundResolver final : public ISavedGameConflictResolver {
public:
    RoundResolver(std::shared_ptr<StandInSavedGames::Shared> shared, std::string filename, Version unmerged,
                  ISavedGamesClient::ConflictCallback onConflict, ISavedGamesClient::OpenedCallback onOpened)
        : shared(std::move(shared)),
          filename(std::move(filename)),
          unmerged(std::move(unmerged)),
          onConflict(std::move(onConflict)),
          onOpened(std::move(onOpened)) {}

    void ChooseMetadata(const SavedGameMetadata& kept) override {
        const Path folder = FolderOf(*shared);
        {
            const engine::FileLock lock(folder / (filename + ".lock"));
            if (kept.revision == unmerged.metadata.revision)
                WriteVersion(folder / (filename + ".save"), unmerged, {});
            FileSystem::Remove(unmerged.file);
        }
        NextRound(shared, filename, onConflict, onOpened);
    }

private:
    std::shared_ptr<StandInSavedGames::Shared> shared;
    std::string filename;
    Version unmerged;
    ISavedGamesClient::ConflictCallback onConflict;
    ISavedGamesClient::OpenedCallback onOpened;
};

void NextRound(std::shared_ptr<StandInSavedGames::Shared> shared, std::string filename,
               ISavedGamesClient::ConflictCallback onConflict, ISavedGamesClient::OpenedCallback onOpened) {
    const Path folder = FolderOf(*shared);
    Version current, unmerged;
    {
        const engine::FileLock lock((FileSystem::CreateFolders(folder), folder / (filename + ".lock")));
        current = CurrentOf(*shared, filename);
        std::vector<Version> competing = Competing(*shared, filename);
        if (competing.empty()) {
            shared->service.LogCall(shared->account, "open " + filename, "opened");
            onOpened(Status::Success, current.metadata);
            return;
        }
        unmerged = competing.front();
    }
    const std::string lost = TakeLine(shared->service, LOSE_BYTES);
    SharedBytes originalData = lost == "both" ? nullptr : current.data;
    SharedBytes unmergedData = lost == "one" || lost == "both" ? nullptr : unmerged.data;
    shared->service.LogCall(shared->account, "open " + filename,
                            "a round" + (lost.empty() ? "" : ", bytes lost: " + lost));
    const auto resolver = std::make_shared<RoundResolver>(shared, filename, unmerged, onConflict, onOpened);
    onConflict(resolver, current.metadata, originalData, unmerged.metadata, unmergedData);
}

bool Refused(const StandInSavedGames::Shared& shared, std::string_view call,
             const std::function<void(Status)>& fail) {
    if (shared.account.empty()) {
        shared.service.LogCall(shared.account, call, "signed out");
        fail(Status::AuthenticationError);
        return true;
    }
    if (const auto failure = FailureAsked(shared.service)) {
        shared.service.LogCall(shared.account, call, "failed as asked");
        fail(*failure);
        return true;
    }
    return false;
}

} // namespace

StandInSavedGames::StandInSavedGames(Path serviceFolder, std::string accountId)
    : shared(std::make_shared<Shared>(
          Shared{ServiceFolder(std::move(serviceFolder)), std::move(accountId), &engine::UtcTime::Now})) {}

StandInSavedGames::StandInSavedGames(Path serviceFolder, std::function<std::string()> account,
                                     std::function<engine::UtcTime()> now)
    : shared(std::make_shared<Shared>(
          Shared{ServiceFolder(std::move(serviceFolder)), {}, now ? std::move(now) : &engine::UtcTime::Now})),
      account(std::move(account)) {}

std::shared_ptr<StandInSavedGames::Shared> StandInSavedGames::ForThisCall() const {
    if (!account)
        return shared;
    return std::make_shared<Shared>(Shared{shared->service, account(), shared->now});
}

void StandInSavedGames::OpenWithManualConflictResolution(std::string filename, ConflictCallback onConflict,
                                                         OpenedCallback onOpened) {
    Deliver(AnsweringNow(shared->service), [shared = ForThisCall(), filename, onConflict, onOpened] {
        const auto fail = [&](Status status) { onOpened(status, {filename, {}, 0}); };
        if (Refused(*shared, "open " + filename, fail))
            return;
        try {
            NextRound(shared, filename, onConflict, onOpened);
        } catch (const std::exception& failure) {
            engine::LogWarning("The stand-in saved games could not open {}: {}", filename, failure.what());
            fail(Status::InternalError);
        }
    });
}

std::vector<SavedGameMetadata> StandInSavedGames::Peek(const std::string& filename,
                                                       std::vector<SharedBytes>& data) const {
    std::vector<SavedGameMetadata> found;
    data.clear();
    const std::shared_ptr<Shared> shared = ForThisCall();
    if (shared->account.empty())
        return found;
    const Path folder = FolderOf(*shared);
    if (!FileSystem::FolderExists(folder))
        return found;
    const engine::FileLock lock(folder / (filename + ".lock"));
    std::vector<Version> versions;
    if (auto current = ReadVersion(*shared, folder / (filename + ".save"), filename))
        versions.push_back(std::move(*current));
    std::ranges::move(Competing(*shared, filename), std::back_inserter(versions));
    for (Version& version : versions) {
        found.push_back(version.metadata);
        data.push_back(version.data);
    }
    return found;
}

void StandInSavedGames::ReadBinaryData(SavedGameMetadata opened, ReadCallback onRead) {
    Deliver(AnsweringNow(shared->service), [shared = ForThisCall(), opened, onRead] {
        if (Refused(*shared, "read " + opened.filename, [&](Status status) { onRead(status, nullptr); }))
            return;
        try {
            const Path folder = FolderOf(*shared);
            const engine::FileLock lock(
                (FileSystem::CreateFolders(folder), folder / (opened.filename + ".lock")));
            const Version current = CurrentOf(*shared, opened.filename);
            shared->service.LogCall(shared->account, "read " + opened.filename, "read");
            onRead(Status::Success, current.data);
        } catch (const std::exception& failure) {
            engine::LogWarning("The stand-in saved games could not read {}: {}", opened.filename,
                               failure.what());
            onRead(Status::InternalError, nullptr);
        }
    });
}

void StandInSavedGames::CommitUpdate(SavedGameMetadata opened, SavedGameMetadataUpdate update,
                                     SharedBytes data, CommitCallback onCommitted) {
    const Answering answering = AnsweringNow(shared->service);
    Deliver(answering, [shared = ForThisCall(), opened, update, data, onCommitted,
                        conflicting = answering.conflicting] {
        if (Refused(*shared, "commit " + opened.filename, onCommitted))
            return;
        try {
            const Path folder = FolderOf(*shared);
            const engine::FileLock lock(
                (FileSystem::CreateFolders(folder), folder / (opened.filename + ".lock")));
            const bool stale = CurrentOf(*shared, opened.filename).metadata.revision != opened.revision;
            const std::int64_t revision = NextRevision(*shared, opened.filename);
            const Version written{{opened.filename, shared->now(), revision}, data ? data : Share({}), {}};
            const bool keepBoth = stale && conflicting;
            const Path file = folder / (keepBoth ? fmt::format("{}.{}.save", opened.filename, revision)
                                                 : opened.filename + ".save");
            WriteVersion(file, written, update);
            shared->service.LogCall(shared->account, "commit " + opened.filename,
                                    keepBoth ? "kept beside the current version" : "written");
            onCommitted(Status::Success);
        } catch (const std::exception& failure) {
            engine::LogWarning("The stand-in saved games could not commit {}: {}", opened.filename,
                               failure.what());
            onCommitted(Status::InternalError);
        }
    });
}

} // namespace qeld::cloudsave
