#include "cloudsave/store/play_games_store.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace qeld::cloudsave {
namespace {

// What the rounds of one opening let go. The service's callbacks may fill it from any thread.
struct OpenRounds {
    std::mutex mutex;
    std::vector<CloudStoreVersion> setAside;
    int closed = 0;
};

struct OpenSnapshot {
    SavedGameMetadata metadata;
    std::shared_ptr<OpenRounds> rounds;
};

std::optional<CloudStoreVersion> VersionOf(const SavedGameMetadata& game, const SharedBytes& data) {
    if (!data)
        return std::nullopt;
    return CloudStoreVersion{Share(*data), game.lastModifiedTimestamp, {}};
}

// Keeps the original unless only the unmerged one has bytes, and hands the other to the set-aside.
void CloseRound(const std::shared_ptr<ISavedGameConflictResolver>& resolver,
                const SavedGameMetadata& original, const SharedBytes& originalData,
                const SavedGameMetadata& unmerged, const SharedBytes& unmergedData, OpenRounds& rounds,
                const std::shared_ptr<ICloudStoreSetAside>& setAside, const std::string& documentName) {
    const bool keepUnmerged = unmergedData && !originalData;
    const SavedGameMetadata& kept = keepUnmerged ? unmerged : original;
    const SharedBytes& keptData = keepUnmerged ? unmergedData : originalData;
    const SavedGameMetadata& letGo = keepUnmerged ? original : unmerged;
    const SharedBytes& letGoData = keepUnmerged ? originalData : unmergedData;
    try {
        std::optional<CloudStoreVersion> letGoVersion = VersionOf(letGo, letGoData);
        {
            const std::scoped_lock lock(rounds.mutex);
            ++rounds.closed;
            if (letGoVersion)
                rounds.setAside.push_back(*letGoVersion);
        }
        if (letGoVersion) {
            if (setAside)
                setAside->HandOver(letGoVersion, VersionOf(kept, keptData));
        } else {
            if (setAside)
                setAside->ReportUnreadable(VersionOf(kept, keptData));
            engine::LogWarning(
                "[Ivro.Mobile] Play Games reported a conflict on '{}' without the bytes of one "
                "competing save. Check the Play Games saved game in Google Play Console if a player "
                "reports missing progress.",
                documentName);
        }
    } catch (...) {
        resolver->ChooseMetadata(kept);
        throw;
    }
    resolver->ChooseMetadata(kept);
}

// Waits for the service's answer; a cancelled token ends the wait, and the late answer is dropped.
template <class T>
engine::Task<T> Complete(engine::CompletionSource<T> answer, engine::CancellationToken token) {
    co_await engine::WaitUntil([answer, token] { return answer.IsSettled() || token.IsCancelled(); });
    if (!answer.IsSettled())
        throw engine::TaskCancelled();
    co_return co_await answer.GetTask();
}

engine::Task<OpenSnapshot> Open(std::shared_ptr<ISavedGamesClient> client, std::string documentName,
                                std::shared_ptr<ICloudStoreSetAside> setAside,
                                engine::CancellationToken token) {
    const auto rounds = std::make_shared<OpenRounds>();
    const engine::CompletionSource<SavedGameMetadata> opened;
    client->OpenWithManualConflictResolution(
        documentName,
        [rounds, setAside, documentName](std::shared_ptr<ISavedGameConflictResolver> resolver,
                                         SavedGameMetadata original, SharedBytes originalData,
                                         SavedGameMetadata unmerged, SharedBytes unmergedData) {
            engine::CallLogged([&] {
                CloseRound(resolver, original, originalData, unmerged, unmergedData, *rounds, setAside,
                           documentName);
            });
        },
        [opened, documentName](SavedGameRequestStatus status, SavedGameMetadata metadata) {
            if (status == SavedGameRequestStatus::Success)
                opened.SetResult(std::move(metadata));
            else
                opened.SetFailure(std::make_exception_ptr(PlayGamesStore::Failure(
                    status, "The cloud document '" + documentName + "' could not be opened")));
        });
    co_return OpenSnapshot{co_await Complete(opened, token), rounds};
}

engine::Task<SharedBytes> Read(std::shared_ptr<ISavedGamesClient> client, SavedGameMetadata opened,
                               engine::CancellationToken token) {
    const engine::CompletionSource<SharedBytes> read;
    const std::string what = "The cloud document '" + opened.filename + "' could not be read";
    client->ReadBinaryData(opened, [read, what](SavedGameRequestStatus status, SharedBytes data) {
        if (status == SavedGameRequestStatus::Success)
            read.SetResult(data ? std::move(data) : Share({}));
        else
            read.SetFailure(std::make_exception_ptr(PlayGamesStore::Failure(status, what)));
    });
    co_return co_await Complete(read, token);
}

engine::Task<std::vector<CloudStoreVersion>> Fetch(std::shared_ptr<ISavedGamesClient> client,
                                                   std::string documentName,
                                                   std::shared_ptr<ICloudStoreSetAside> setAside,
                                                   engine::CancellationToken token) {
    const OpenSnapshot snapshot = co_await Open(client, documentName, setAside, token);
    const SharedBytes current = co_await Read(client, snapshot.metadata, token);
    std::vector<CloudStoreVersion> versions;
    if (!current->empty())
        versions.push_back({current, snapshot.metadata.lastModifiedTimestamp, {}});
    const std::scoped_lock lock(snapshot.rounds->mutex);
    std::ranges::copy(snapshot.rounds->setAside, std::back_inserter(versions));
    co_return versions;
}

engine::Task<> Commit(std::shared_ptr<ISavedGamesClient> client, std::string documentName, SharedBytes bytes,
                      CloudStoreWriteMetadata metadata, std::optional<CloudStoreVersion> lastSeen,
                      std::shared_ptr<ICloudStoreSetAside> setAside, engine::CancellationToken token) {
    const std::string nothingWritten = "Nothing was written to the cloud document '" + documentName +
                                       "', because another device wrote it after it was read. ";
    const OpenSnapshot snapshot = co_await Open(client, documentName, setAside, token);
    int closed = 0;
    {
        const std::scoped_lock lock(snapshot.rounds->mutex);
        closed = snapshot.rounds->closed;
    }
    if (closed > 0)
        throw CloudStoreException::CloudMoved(
            nothingWritten + "The save Play Games set aside is kept on the device for the conflict "
                             "rule.");
    const SharedBytes current = co_await Read(client, snapshot.metadata, token);
    if (!PlayGamesStore::IsTheSaveLastSeen(current, lastSeen))
        throw CloudStoreException::CloudMoved(
            nothingWritten + "Its save is the cloud's current one, for the next sync to decide over.");
    SavedGameMetadataUpdate update;
    update.playedTime = metadata.playedTime;
    if (metadata.description && !metadata.description->empty())
        update.description = metadata.description;
    const engine::CompletionSource<SavedGameRequestStatus> committed;
    client->CommitUpdate(snapshot.metadata, update, bytes,
                         [committed](SavedGameRequestStatus status) { committed.SetResult(status); });
    const SavedGameRequestStatus status = co_await Complete(committed, token);
    if (status == SavedGameRequestStatus::BadInputError)
        throw CloudStoreException(
            PlatformError::NotSupported,
            "The save could not be written to Play Games Saved Games: Play Games could not write "
            "it to its copy on this device. Sync again, and check the device log if it keeps "
            "happening.",
            false);
    if (status != SavedGameRequestStatus::Success)
        throw PlayGamesStore::Failure(status, "The save could not be written to Play Games Saved Games");
}

} // namespace

PlayGamesStore::PlayGamesStore(std::shared_ptr<ISavedGamesClient> client) : client(std::move(client)) {}

engine::Task<std::vector<CloudStoreVersion>>
PlayGamesStore::FetchAsync(std::string documentName, std::shared_ptr<ICloudStoreSetAside> setAside,
                           engine::CancellationToken token) {
    return Fetch(client, std::move(documentName), std::move(setAside), std::move(token));
}

engine::Task<> PlayGamesStore::CommitAsync(std::string documentName, SharedBytes bytes,
                                           CloudStoreWriteMetadata metadata,
                                           std::optional<std::vector<CloudStoreVersion>>,
                                           std::optional<CloudStoreVersion> lastSeen,
                                           std::shared_ptr<ICloudStoreSetAside> setAside,
                                           engine::CancellationToken token) {
    if (!bytes)
        throw ArgumentError::Missing("bytes");
    return Commit(client, std::move(documentName), std::move(bytes), std::move(metadata), std::move(lastSeen),
                  std::move(setAside), std::move(token));
}

bool PlayGamesStore::IsTheSaveLastSeen(const SharedBytes& current,
                                       const std::optional<CloudStoreVersion>& lastSeen) {
    const bool currentEmpty = !current || current->empty();
    if (!lastSeen || !lastSeen->bytes)
        return currentEmpty;
    if (currentEmpty || lastSeen->bytes->empty())
        return currentEmpty && lastSeen->bytes->empty();
    return *current == *lastSeen->bytes;
}

CloudStoreException PlayGamesStore::Failure(SavedGameRequestStatus status, const std::string& what) {
    switch (status) {
    case SavedGameRequestStatus::BadInputError:
        return {PlatformError::NotSupported,
                what +
                    ": Play Games refused the request. Check the document name, which may hold only letters, "
                    "digits and the symbols '-', '.', '_' and '~'.",
                false};
    case SavedGameRequestStatus::AuthenticationError:
        return {PlatformError::NotSignedIn,
                what + ": the player was signed out of Play Games. Sign in, then sync again.", true};
    case SavedGameRequestStatus::InternalError:
        return {
            PlatformError::Unknown,
            what +
                ": Play Games reported an internal error. Sync again, and check the device log if it keeps "
                "happening.",
            true};
    case SavedGameRequestStatus::TimeoutError:
        return {PlatformError::NetworkError,
                what + ": Play Games did not answer in time. Sync again once the connection is back.", true};
    case SavedGameRequestStatus::Success: break;
    }
    return {
        PlatformError::Unknown,
        fmt::format(
            "{}: Play Games answered with {}. Sync again, and check the device log if it keeps happening.",
            what, static_cast<int>(status)),
        false};
}

} // namespace qeld::cloudsave
