#pragma once

#include "cloudsave/store/saved_games.h"
#include "engine/base/files/file_system.h"
#include "services/stand_in/service_folder.h"

#include <functional>
#include <memory>
#include <vector>

namespace qeld::cloudsave {

// The saved-games service on this machine, in the stand-in game service's folder, so that two devices can
// share one cloud and a tester can make it slow, offline, failing or conflicting:
//
//     accounts/ID/saved games/NAME.save      the current version: a line of JSON about it, then its bytes
//     accounts/ID/saved games/NAME.N.save    competing versions, offered as rounds at the next opening
//     accounts/ID/saved games/NAME.lock      held while a call reads or writes the document
//
// Each file is written whole under a new name and moved into place, and the lock is shared between
// processes, so two devices never see half a version. The lines of "service.txt" are read at every call:
//
//     slow = 2.5              seconds before each answer
//     offline = yes           no answer at all; the caller's deadline ends the call
//     fail next = timeout     or internal, signed out, bad input: the next call fails so, and the line goes
//     conflicting = yes       a commit over a stale opening keeps both versions instead of replacing
//     lose bytes = one        or both: the next round comes without the bytes of one side, or of both
//     answer on = worker      answers from a worker thread instead of on a later frame
class StandInSavedGames final : public ISavedGamesClient {
public:
    // An empty account plays a player who is not signed in.
    StandInSavedGames(engine::Path serviceFolder, std::string accountId);
    // Each call is made for the account that `account` answers then, on the calling thread. `now` stamps
    // the versions written, from the thread that answers; the system's clock without it.
    StandInSavedGames(engine::Path serviceFolder, std::function<std::string()> account,
                      std::function<engine::UtcTime()> now = {});

    void OpenWithManualConflictResolution(std::string filename, ConflictCallback onConflict,
                                          OpenedCallback onOpened) override;
    void ReadBinaryData(SavedGameMetadata opened, ReadCallback onRead) override;
    void CommitUpdate(SavedGameMetadata opened, SavedGameMetadataUpdate update, SharedBytes data,
                      CommitCallback onCommitted) override;

    // What the folder holds of a document, current version first, without settling anything: for a tester.
    std::vector<SavedGameMetadata> Peek(const std::string& filename, std::vector<SharedBytes>& data) const;

    struct Shared;

private:
    std::shared_ptr<Shared> ForThisCall() const;

    std::shared_ptr<Shared> shared;
    std::function<std::string()> account;
};

} // namespace qeld::cloudsave
