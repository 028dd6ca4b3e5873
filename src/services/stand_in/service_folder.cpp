#include "services/stand_in/service_folder.h"

#include "engine/base/log.h"
#include "engine/base/ranges.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"
#include "engine/base/utc_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

constexpr std::string_view SETTINGS_FILE = "service.txt";
constexpr std::string_view CALLS_LOG = "calls.log";
constexpr std::string_view ACCOUNTS_FOLDER = "accounts";
constexpr std::string_view ACCOUNT_FILE = "account.txt";
constexpr std::string_view NOBODY = "none";
// Like a phone fresh from its box, the device has one account until the tester says otherwise.
constexpr std::string_view DEFAULT_DEVICE_ACCOUNT = "player Player";
constexpr size_t LONGEST_ID = 64;

// The lines that the stand-in reads, and the values that mean something to it: "" takes any text, NUMBER
// any number.
struct KnownLine {
    std::string_view name;
    std::string_view values;
};
constexpr std::string_view NUMBER = "a number";
constexpr std::string_view SWITCH = "yes, no, on, off, true, false";
// Used only for warnings: a line or value that is missing here still reaches the callers, but is
// reported as unknown. Values are split at ", ", so "sign in" stays one value and a value cannot
// hold a comma and a blank itself.
constexpr KnownLine KNOWN_LINES[] = {
    {"account", ""},
    {"silent sign in", "on, off, hold"},
    {"chooser", "sign in, cancel, fail, hold, ask"},
    {"achievements", "answer, fail, hold"},
    {"leaderboards", "answer, fail, hold"},
    {"review", "completes, request fails, launch fails, throws, never ends"},
    {"slow", NUMBER},
    {"offline", SWITCH},
    {"fail next", "timeout, internal, signed out, bad input"},
    {"conflicting", SWITCH},
    {"lose bytes", "one, both"},
    {"answer on", "worker, frame"},
};

// A tester's typing slip would otherwise act as some other answer without a word.
void ReportUnknownLines(const ServiceSettings& settings) {
    for (const auto& [name, value] : settings.Lines()) {
        const auto known = std::ranges::find(KNOWN_LINES, name, &KnownLine::name);
        if (known == std::end(KNOWN_LINES)) {
            engine::LogWarning("{}: the stand-in service reads no line named \"{}\"", SETTINGS_FILE,
                               engine::Printable(name));
            continue;
        }
        // An empty list must be tested first, as it means that any text will do. For "slow", "2.5"
        // passes because it parses as a number; for "lose bytes", only "one" or "both" passes.
        const bool isKnownValue =
            known->values.empty() ||
            (known->values == NUMBER
                 ? engine::ParseDouble(value).has_value()
                 : engine::Contains(engine::Split(known->values, ", "), std::string_view(value)));
        if (!isKnownValue)
            engine::LogWarning("{}: \"{}\" means nothing to the stand-in service as \"{}\" (it knows {})",
                               SETTINGS_FILE, engine::Printable(value), name, known->values);
    }
}

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

} // namespace

ServiceFolder::ServiceFolder(Path root) : root(std::move(root)) {}

ServiceSettings ServiceFolder::ReadSettings() const {
    const Path file = root / SETTINGS_FILE;
    std::string text;
    if (FileSystem::FileExists(file))
        engine::CallLogged([&] { text = FileSystem::ReadText(file); });
    ServiceSettings settings = ServiceSettings::Parse(text);
    // The lock is held through the report, so that of two threads reading the same new text only
    // one warns about it. The remembered text starts empty, so a missing file reports nothing.
    // Once the file has been missing or unreadable, its slips are reported again when it returns.
    const std::scoped_lock lock(checked->mutex);
    if (checked->text != text) {
        ReportUnknownLines(settings);
        checked->text = std::move(text);
    }
    return settings;
}

// An id becomes a single folder name. Without separators and a leading ".", neither "a/b" nor ".."
// can lead out of the accounts folder. 64 characters pass, 65 do not.
bool ServiceFolder::IsAccountId(std::string_view id) {
    return !id.empty() && id.size() <= LONGEST_ID && !id.starts_with('.') &&
           std::ranges::all_of(id, IsIdCharacter);
}

std::optional<ServiceAccount> ServiceFolder::DeviceAccount(const ServiceSettings& settings) const {
    const std::string_view line = engine::Trim(settings.Text("account", DEFAULT_DEVICE_ACCOUNT));
    // "ann Ann Lee" gives the id "ann" and the name "Ann Lee". Without a blank, find returns npos
    // and the whole line is the id, which then serves as the name too. An empty "account =" counts
    // as nobody, since the default stands in only for a missing line.
    const std::string_view id = line.substr(0, line.find(' '));
    if (id == NOBODY || id.empty())
        return std::nullopt;
    if (!IsAccountId(id)) {
        engine::LogWarning(
            "The stand-in game service takes no account \"{}\": an id has only letters, digits, "
            "\"-\", \"_\" and \".\".",
            engine::Printable(id));
        return std::nullopt;
    }
    const std::string_view name = engine::Trim(line.substr(id.size()));
    return ServiceAccount{std::string(id), std::string(name.empty() ? id : name)};
}

std::vector<ServiceAccount> ServiceFolder::Accounts() const {
    std::vector<ServiceAccount> accounts;
    const Path folder = root / ACCOUNTS_FOLDER;
    if (!FileSystem::FolderExists(folder))
        return accounts;
    for (const Path& path : FileSystem::ListFolders(folder)) {
        const std::string id = path.filename().string();
        // Folders that are no account id are passed over, so every id returned here is one that
        // AccountFolder accepts.
        if (!IsAccountId(id))
            continue;
        const ServiceSettings about = ServiceSettings::Read(path / ACCOUNT_FILE);
        accounts.push_back({id, std::string(about.Text("name", id))});
    }
    std::ranges::sort(accounts, {}, &ServiceAccount::id);
    return accounts;
}

Path ServiceFolder::AccountFolder(std::string_view accountId) const {
    if (!IsAccountId(accountId))
        throw std::invalid_argument(fmt::format("\"{}\" is no account id.", accountId));
    return root / ACCOUNTS_FOLDER / Path(std::string(accountId));
}

Path ServiceFolder::EnsureAccount(const ServiceAccount& account) const {
    const Path folder = AccountFolder(account.id);
    // The account file, not the folder, marks an account as made. A name already stored there is
    // kept, even if the given account has another one; a folder without the file gets it now.
    if (!FileSystem::FileExists(folder / ACCOUNT_FILE)) {
        FileSystem::CreateFolders(folder);
        FileSystem::WriteAtomically(folder / ACCOUNT_FILE, fmt::format("name = {}\n", account.displayName));
    }
    return folder;
}

void ServiceFolder::LogCall(std::string_view account, std::string_view call, std::string_view answer) const {
    // Logging must not change the outcome of the call it records, so a failed write ends here
    // instead of reaching the caller.
    engine::CallLogged([&] {
        FileSystem::CreateFolders(root);
        const std::string time = engine::UtcTime::Now().ToIso8601();
        FileSystem::Append(root / CALLS_LOG, fmt::format("{} {} {}: {}\n", time,
                                                         account.empty() ? "-" : account, call, answer));
    });
}

} // namespace qeld
