/*
 * Gives names to the sync enums and builds the log text of a result; the `With` methods return
 * changed copies and leave the original as it was.
 */
#include "cloudsave/records/sync_result.h"

#include "engine/base/text/enum_name.h"

namespace qeld::cloudsave {

std::string_view NameOf(CloudSyncOutcome outcome) {
    return engine::EnumName(outcome, "Unknown");
}

std::string_view NameOf(CloudSyncStatus status) {
    return engine::EnumName(status, "Unknown");
}

std::string_view NameOf(CloudSaveOwnerChange change) {
    return engine::EnumName(change, "Unknown");
}

CloudSyncResult CloudSyncResult::WithReport(std::shared_ptr<const CloudSaveReport> attached) const {
    CloudSyncResult copy = *this;
    copy.report = std::move(attached);
    return copy;
}

CloudSyncResult CloudSyncResult::WithOwner(CloudSaveOwnerChange change, bool fresh, bool unsent) const {
    CloudSyncResult copy = *this;
    copy.ownerChange = change;
    copy.startFresh = fresh;
    copy.previousOwnerHasUnsentSave = unsent;
    return copy;
}

std::string CloudSyncResult::ToString() const {
    std::string text(NameOf(outcome));
    // With a message the text reads "Unavailable: No network. Sync of ...", without one "UpToDate.
    // Sync of ...". The message brings its own full stop, so only a space follows it.
    if (message)
        text += ": " + *message;
    if (report)
        text += (message ? " " : ". ") + report->ToString();
    return text;
}

} // namespace qeld::cloudsave
