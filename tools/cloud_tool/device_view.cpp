/*
 * Prints what is known of one cloud document: its owner, the local copy, the kept versions and the
 * versions in the cloud. The Show functions only read, and each has a line of its own for the case
 * that there is nothing to show. Hashes go through Short, so that the same payload can be matched
 * by eye between the lists.
 */
#include "device_view.h"

#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/records/report.h"
#include "cloudsave/store/stand_in_saved_games.h"

#include <fmt/core.h>

namespace qeld::cloudsave::tool {

// A hash shorter than the fingerprint comes out whole, because substr stops at the end.
std::string Short(std::string_view hash) {
    return std::string(hash.substr(0, CloudSaveReportSave::FINGERPRINT_LENGTH));
}

namespace {

// Each flag brings its own leading comma, as in ", pending push, diverged", so the result can
// directly follow other text and is empty when no flag is set.
std::string Flags(const LocalCopy& copy) {
    std::string flags;
    const auto add = [&](bool on, std::string_view name) {
        if (on)
            flags += fmt::format(", {}", name);
    };
    add(copy.pendingPush, "pending push");
    add(copy.diverged, "diverged");
    add(copy.saveFileOwed, "owed to the save file");
    add(copy.conflictMet, "a conflict met");
    return flags;
}

} // namespace

void ShowOwner(const std::optional<OwnerPointer>& pointer) {
    if (!pointer) {
        fmt::print("Owner: none recorded (a first launch)\n");
        return;
    }
    // A pointer without an owner differs from no pointer: the device has a record, and it says
    // that nobody is signed in.
    fmt::print("Owner: {}{}{}\n", pointer->owner ? Short(*pointer->owner) : "nobody signed in",
               pointer->startFresh ? ", starts fresh" : "",
               pointer->untoldOwnerChange != CloudSaveOwnerChange::None
                   ? fmt::format(", change {} still to tell", NameOf(pointer->untoldOwnerChange))
                   : "");
}

// The key and the copy may be missing independently: without a key, this is the copy that belongs
// to nobody signed in.
void ShowCopy(const std::optional<std::string>& key, const std::optional<LocalCopy>& copy) {
    const std::string whose = key ? Short(*key) : "nobody signed in";
    if (!copy) {
        fmt::print("Local copy of {}: none\n", whose);
        return;
    }
    fmt::print("Local copy of {}: {} bytes, {}, written {}, synced {}{}\n", whose, View(copy->payload).size(),
               Short(copy->payloadHash), TimeText(copy->writtenAtUtc),
               copy->syncedHash ? Short(*copy->syncedHash) : "never", Flags(*copy));
}

void ShowKept(const std::optional<KeptVersions>& kept) {
    if (!kept) {
        fmt::print("Kept: nothing\n");
        return;
    }
    fmt::print("Kept: {} versions in {} sets\n", kept->versions.size(), kept->sets.size());
    for (const CloudStoreVersion& version : kept->versions) {
        // Caught for each version, so that one unreadable envelope doesn't hide those after it.
        try {
            const CloudSaveEnvelopeHeader header = envelope::ReadHeader(View(version.bytes));
            // A header that carries no payload hash is shown by a hash of the version's whole
            // bytes, as is an unreadable version below.
            fmt::print("  {} from {}, modified {}\n",
                       Short(header.payloadHash.value_or(PayloadHashOf(View(version.bytes)))),
                       header.deviceName.value_or("no device name"), TimeText(version.modifiedUtc));
        } catch (const CloudSaveException&) {
            fmt::print("  unreadable by this build, {}\n", Short(PayloadHashOf(View(version.bytes))));
        }
    }
}

void ShowCloud(const engine::Path& folder, const std::optional<std::string>& player,
               const std::string& document) {
    std::vector<SharedBytes> data;
    const StandInSavedGames service(folder, player.value_or(""));
    // Peek fills data alongside the list it returns, and the loop relies on index i meaning the
    // same version in both.
    const std::vector<SavedGameMetadata> versions = service.Peek(document, data);
    fmt::print("Cloud: {}\n", versions.empty() ? "nothing" : fmt::format("{} versions", versions.size()));
    for (std::size_t i = 0; i < versions.size(); ++i) {
        try {
            // ShowKept reads just the header, but here the whole envelope is opened, because the
            // size printed is that of the payload inside and not of the stored bytes.
            const CloudSaveEnvelope opened = envelope::Unwrap(View(data[i]));
            fmt::print("  {} from {}, {} bytes, modified {}\n", Short(opened.header.payloadHash.value_or("")),
                       opened.header.deviceName.value_or("no device name"), opened.payload->size(),
                       TimeText(versions[i].lastModifiedTimestamp));
        } catch (const CloudSaveException& failure) {
            fmt::print("  unreadable: {}\n", failure.what());
        }
    }
}

} // namespace qeld::cloudsave::tool
