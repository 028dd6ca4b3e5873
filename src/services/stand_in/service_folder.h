#pragma once

#include "engine/base/files/file_system.h"
#include "services/stand_in/service_settings.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// One account of the stand-in game service.
struct ServiceAccount {
    std::string id;
    std::string displayName;
};

// The folder that plays the game service on this machine, so that a tester can sign in, fail and hold
// calls without a network:
//
//     service.txt              the tester's answers, "name = value" lines, read again at every call
//     calls.log                one line per call received: time, account, call, answer
//     accounts/ID/             what the service keeps for one account
//     accounts/ID/account.txt  "name = ..." for the account's display name
//
// Two data folders beside one service folder are two devices signed in to one account. An account id
// names a folder, so only letters, digits and "-", "_", "." are taken, and never a leading ".".
class ServiceFolder {
public:
    explicit ServiceFolder(engine::Path root);

    const engine::Path& Root() const { return root; }
    ServiceSettings ReadSettings() const;

    static bool IsAccountId(std::string_view id);
    // The account that the line `account` signs this device in to: "ID" or "ID Display Name", or "none".
    // Without the line, the device has the account "player".
    std::optional<ServiceAccount> DeviceAccount(const ServiceSettings& settings) const;
    // Every account with a folder, in the order of their ids.
    std::vector<ServiceAccount> Accounts() const;
    // Throws for an id that is not one.
    engine::Path AccountFolder(std::string_view accountId) const;
    // Made on first use, with the account's display name.
    engine::Path EnsureAccount(const ServiceAccount& account) const;

    // An account of "-" stands for nobody signed in. A failure to write is logged.
    void LogCall(std::string_view account, std::string_view call, std::string_view answer) const;

private:
    // The text of service.txt whose unknown lines were last reported, shared by the copies of one folder so
    // that the file, read at every call, says each of its slips once.
    struct CheckedSettings {
        std::mutex mutex;
        std::string text;
    };

    engine::Path root;
    std::shared_ptr<CheckedSettings> checked = std::make_shared<CheckedSettings>();
};

} // namespace qeld
