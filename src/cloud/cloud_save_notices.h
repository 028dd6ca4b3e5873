#pragma once

#include "cloudsave/records/sync_result.h"
#include "engine/base/event.h"

#include <optional>
#include <string>
#include <utility>

namespace qeld {

enum class SignInOutcome;

// The player's saves moved to another owner: what the notice about it says.
struct OwnerChangeNotice {
    cloudsave::CloudSaveOwnerChange Change = cloudsave::CloudSaveOwnerChange::None;
    bool StartedFresh = false;
    bool PreviousOwnerHasUnsentSave = false;

    std::string ToString() const;
    bool operator==(const OwnerChangeNotice&) const = default;
};

// Notices owed to the player after something happened out of sight, shown by the title when it can. Each
// is taken once. They are not kept across runs. Main thread only.
class CloudSaveNotices {
public:
    // A sign-in that the player started and that did not end signed in, unless the player gave it up.
    void OweForTheSignIn(SignInOutcome outcome);
    // A refused write is told as such, not as a full disk.
    void OweTheSaveFailed(std::string saveName, bool refused = false);
    void OweTheNewerSave();
    // Nothing unless the answer moved the saves to another owner; a later move replaces an earlier one.
    void OweForTheOwner(const cloudsave::CloudSyncResult& answer);
    // Every save that the move set aside is back, so nothing is missing to tell of.
    void ForgoTheAccountChange();

    bool SaveFailedIsOwed() const { return saveFailed.has_value(); }
    bool SaveFailedWasRefused() const { return saveRefused; }
    bool AnyOwed() const { return accountChange || newerSave || signInFailed || saveFailed.has_value(); }
    std::optional<OwnerChangeNotice> TakeAccountChange() {
        return std::exchange(accountChange, std::nullopt);
    }
    bool TakeNewerSave() { return std::exchange(newerSave, false); }
    bool TakeSignInFailed() { return std::exchange(signInFailed, false); }
    std::optional<std::string> TakeSaveFailed() { return std::exchange(saveFailed, std::nullopt); }
    void Reset();

    engine::Event<> signInFailedOwed;
    engine::Event<> saveFailedOwed;

    static std::u16string SignInFailedMessage();
    // The name shows as it is, never read as markup. A refused write is told as such.
    static std::u16string SaveFailedMessage(std::string_view saveName, bool refused = false);
    // A save that went to the disk without the backup copy taken before it.
    static std::u16string BackupFailedMessage(std::string_view saveName);
    static std::u16string AccountChangeHeadline(const OwnerChangeNotice& notice);
    static std::u16string AccountChangeBody(const OwnerChangeNotice& notice);
    // None for a sign-in, and when the previous owner sent everything.
    static std::optional<std::u16string> AccountChangeUnsentLine(const OwnerChangeNotice& notice);

private:
    std::optional<OwnerChangeNotice> accountChange;
    bool newerSave = false;
    bool signInFailed = false;
    std::optional<std::string> saveFailed;
    bool saveRefused = false;
};

} // namespace qeld
