#pragma once

#include "cloudsave/records/report.h"
#include "services/platform_result.h"

#include <boost/describe/enum.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What a sync answers, and the standing of the service between syncs.
namespace qeld::cloudsave {

// Told once, after the game moved to another player's save.
enum class CloudSaveOwnerChange {
    None = 0,
    OtherAccount = 1,
    // Nobody is signed in, so the game runs on the save made while nobody was.
    SignedOut = 2,
    // The player's own save replaces the signed-out one.
    SignedIn = 3,
};

// Passed with a save that the game writes.
enum class CloudSavePlaythrough {
    Continue = 0,
    // The write time becomes the playthrough's start.
    New = 1,
};

enum class CloudSyncOutcome {
    UpToDate = 0,
    PushedLocal = 1,
    PulledCloud = 2,
    ResolvedConflict = 3,
    NotSignedIn = 4,
    // The cloud could not be reached or read; the game keeps its local copy.
    Unavailable = 5,
    Canceled = 6,
    // The game saved during the sync, and that save is newer than what the sync settled on.
    Overtaken = 7,
    // A save of a newer build is involved; nothing was synced.
    UpdateRequired = 8,
};

enum class CloudSyncStatus {
    NotSignedIn = 0,
    InSync = 1,
    PendingPush = 2,
    PushPaused = 3,
    Diverged = 4,
    Busy = 5,
    WriteFailed = 6,
    UpdateRequired = 7,
    OwnerChangeDue = 8,
};

BOOST_DESCRIBE_ENUM(CloudSaveOwnerChange, None, OtherAccount, SignedOut, SignedIn)
BOOST_DESCRIBE_ENUM(CloudSyncOutcome, UpToDate, PushedLocal, PulledCloud, ResolvedConflict, NotSignedIn,
                    Unavailable, Canceled, Overtaken, UpdateRequired)
BOOST_DESCRIBE_ENUM(CloudSyncStatus, NotSignedIn, InSync, PendingPush, PushPaused, Diverged, Busy,
                    WriteFailed, UpdateRequired, OwnerChangeDue)

std::string_view NameOf(CloudSyncOutcome outcome);
std::string_view NameOf(CloudSyncStatus status);
std::string_view NameOf(CloudSaveOwnerChange change);

struct CloudSyncResult {
    CloudSyncOutcome outcome = CloudSyncOutcome::UpToDate;
    // What the game runs on once the sync answered; none when the device holds no save.
    SharedBytes data;
    CloudSaveOwnerChange ownerChange = CloudSaveOwnerChange::None;
    // The current owner has no save anywhere, so the game starts a new one.
    bool startFresh = false;
    bool previousOwnerHasUnsentSave = false;
    // The sync settled on other bytes than the device held, or handed over bytes still owed to the save
    // files; `data` is then what those files now hold.
    bool localChanged = false;
    PlatformError error = PlatformError::None;
    std::optional<std::string> message;
    std::shared_ptr<const CloudSaveReport> report;

    CloudSyncResult WithReport(std::shared_ptr<const CloudSaveReport> report) const;
    CloudSyncResult WithOwner(CloudSaveOwnerChange ownerChange, bool startFresh,
                              bool previousOwnerHasUnsentSave) const;

    // The outcome, its message after ": ", and the report's summary.
    std::string ToString() const;
};

} // namespace qeld::cloudsave
