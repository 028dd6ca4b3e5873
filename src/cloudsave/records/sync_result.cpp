#include "cloudsave/records/sync_result.h"

namespace qeld::cloudsave {

std::string_view NameOf(CloudSyncOutcome outcome) {
    switch (outcome) {
    case CloudSyncOutcome::UpToDate: return "UpToDate";
    case CloudSyncOutcome::PushedLocal: return "PushedLocal";
    case CloudSyncOutcome::PulledCloud: return "PulledCloud";
    case CloudSyncOutcome::ResolvedConflict: return "ResolvedConflict";
    case CloudSyncOutcome::NotSignedIn: return "NotSignedIn";
    case CloudSyncOutcome::Unavailable: return "Unavailable";
    case CloudSyncOutcome::Canceled: return "Canceled";
    case CloudSyncOutcome::Overtaken: return "Overtaken";
    case CloudSyncOutcome::UpdateRequired: return "UpdateRequired";
    }
    return "Unknown";
}

std::string_view NameOf(CloudSyncStatus status) {
    switch (status) {
    case CloudSyncStatus::NotSignedIn: return "NotSignedIn";
    case CloudSyncStatus::InSync: return "InSync";
    case CloudSyncStatus::PendingPush: return "PendingPush";
    case CloudSyncStatus::PushPaused: return "PushPaused";
    case CloudSyncStatus::Diverged: return "Diverged";
    case CloudSyncStatus::Busy: return "Busy";
    case CloudSyncStatus::WriteFailed: return "WriteFailed";
    case CloudSyncStatus::UpdateRequired: return "UpdateRequired";
    case CloudSyncStatus::OwnerChangeDue: return "OwnerChangeDue";
    }
    return "Unknown";
}

std::string_view NameOf(CloudSaveOwnerChange change) {
    switch (change) {
    case CloudSaveOwnerChange::None: return "None";
    case CloudSaveOwnerChange::OtherAccount: return "OtherAccount";
    case CloudSaveOwnerChange::SignedOut: return "SignedOut";
    case CloudSaveOwnerChange::SignedIn: return "SignedIn";
    }
    return "Unknown";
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
    if (message)
        text += ": " + *message;
    if (report)
        text += (message ? " " : ". ") + report->ToString();
    return text;
}

} // namespace qeld::cloudsave
