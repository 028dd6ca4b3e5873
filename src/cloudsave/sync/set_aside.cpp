/*
 * Turns what a store reports during one call into rounds for the inbox. Both entry points first
 * change the state behind `gate` and release it, then ask the trace whether the round still
 * counts. They push the round whatever the answer, marked late if it was refused.
 */
#include "cloudsave/sync/set_aside.h"

#include <algorithm>

namespace qeld::cloudsave {

void SetAsideByOneCall::AddWithoutHandle(std::vector<CloudStoreVersion>& round,
                                         const std::optional<CloudStoreVersion>& version) {
    if (version && version->bytes)
        round.push_back({version->bytes, version->modifiedUtc, {}});
}

void SetAsideByOneCall::HandOver(const std::optional<CloudStoreVersion>& letGo,
                                 const std::optional<CloudStoreVersion>& keptInItsPlace) {
    std::vector<CloudStoreVersion> round;
    AddWithoutHandle(round, letGo);
    AddWithoutHandle(round, keptInItsPlace);
    if (round.empty())
        return;
    {
        const std::scoped_lock lock(gate);
        // Copied, not moved, because the same round goes to the inbox below.
        std::ranges::copy(round, std::back_inserter(versions));
    }
    const bool late = !trace->CountRound(false);
    inbox->Push({playerKey, std::move(round), false, late});
}

// Unlike HandOver, this pushes a round even when it holds no version, since the report itself
// matters.
void SetAsideByOneCall::ReportUnreadable(const std::optional<CloudStoreVersion>& kept) {
    {
        const std::scoped_lock lock(gate);
        metAnUnreadableRound = true;
    }
    std::vector<CloudStoreVersion> keptCopy;
    AddWithoutHandle(keptCopy, kept);
    const bool late = !trace->CountRound(true);
    inbox->Push({playerKey, std::move(keptCopy), true, late});
}

bool SetAsideByOneCall::MetAnUnreadableRound() const {
    const std::scoped_lock lock(gate);
    return metAnUnreadableRound;
}

std::vector<CloudStoreVersion> SetAsideByOneCall::Versions() const {
    const std::scoped_lock lock(gate);
    return versions;
}

} // namespace qeld::cloudsave
