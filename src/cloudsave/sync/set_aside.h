#pragma once

#include "cloudsave/store/store_contract.h"
#include "cloudsave/sync/sync_trace.h"
#include "engine/base/threads/concurrent_queue.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What a store settled on its own during one fetch or commit, handed from whichever thread the store calls
// on to the service's main thread, which keeps it on the device.
namespace qeld::cloudsave {

// One conflict the store settled on its own. A readable round carries the version let go and the one kept
// in its place; an unreadable one only the version kept, if any.
struct SetAsideRound {
    std::string playerKey;
    std::vector<CloudStoreVersion> versions;
    bool unreadable = false;
    // It came after the sync or upload that lent the receiver had ended.
    bool late = false;
};

// The rounds of every store call of a service, waiting for its next frame.
using SetAsideInbox = engine::ConcurrentQueue<SetAsideRound>;

// Lent to one store call. It owns what it touches (the trace, its inbox), so a call that runs on past its
// deadline, or past the service, may still call it from any thread.
class SetAsideByOneCall final : public ICloudStoreSetAside {
public:
    SetAsideByOneCall(std::shared_ptr<SetAsideInbox> inbox, std::string playerKey,
                      std::shared_ptr<CloudSaveTrace> trace)
        : inbox(std::move(inbox)), playerKey(std::move(playerKey)), trace(std::move(trace)) {}

    void HandOver(const std::optional<CloudStoreVersion>& letGo,
                  const std::optional<CloudStoreVersion>& keptInItsPlace) override;
    void ReportUnreadable(const std::optional<CloudStoreVersion>& kept) override;

    const std::string& PlayerKey() const { return playerKey; }
    const std::shared_ptr<CloudSaveTrace>& Trace() const { return trace; }
    bool MetAnUnreadableRound() const;
    // Every version handed over in a readable round, in the order they came.
    std::vector<CloudStoreVersion> Versions() const;

    // Appends a copy without the store's handle; a version that is none or has no bytes is dropped.
    static void AddWithoutHandle(std::vector<CloudStoreVersion>& round,
                                 const std::optional<CloudStoreVersion>& version);

private:
    const std::shared_ptr<SetAsideInbox> inbox;
    const std::string playerKey;
    const std::shared_ptr<CloudSaveTrace> trace;
    mutable std::mutex gate;
    std::vector<CloudStoreVersion> versions;
    bool metAnUnreadableRound = false;
};

} // namespace qeld::cloudsave
