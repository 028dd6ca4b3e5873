/*
 * Writes competing cloud versions to device storage before a conflict is decided and removes them
 * once it is settled. Versions are compared by fingerprint, so the same save fetched again adds no
 * second copy. KeepCompetingVersionsAsync returns earlier kept versions together with new ones,
 * and the caller hands that result to ForgetKeptVersionsAsync after settling. Both take the
 * keptSets lock around their storage work, and storage failures become warnings.
 */
#include "cloudsave/sync/kept_versions.h"

#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/sync/sync_trace.h"
#include "engine/base/log.h"

#include <algorithm>
#include <set>

namespace qeld::cloudsave {

std::string CloudSaveKeptVersions::FingerprintOf(const CloudStoreVersion& version) {
    try {
        // A missing or empty hash and a CloudSaveException all fall through to hashing the stored
        // bytes.
        if (const auto hash = envelope::ReadPayloadHash(View(version.bytes)); hash && !hash->empty())
            return *hash;
    } catch (const CloudSaveException&) {
    }
    return PayloadHashOf(View(version.bytes));
}

bool CloudSaveKeptVersions::HoldsCompetingVersions(const std::vector<CloudStoreVersion>& versions) {
    if (versions.size() < 2)
        return false;
    const std::string first = FingerprintOf(versions.front());
    // Comparing with the first is enough: A, A, B competes because B differs, while A, A does not.
    return std::ranges::any_of(versions.begin() + 1, versions.end(), [&](const CloudStoreVersion& version) {
        return FingerprintOf(version) != first;
    });
}

engine::Task<std::optional<KeptVersions>>
CloudSaveKeptVersions::KeepCompetingVersionsAsync(std::vector<CloudStoreVersion> fetched,
                                                  std::optional<std::string> playerKey,
                                                  std::function<void()> refused) {
    if (!playerKey)
        co_return std::nullopt;
    co_await keptSets.AcquireAsync();
    const engine::Task<std::optional<KeptVersions>> keeping =
        KeepAfterTheSetsAlreadyKept(std::move(fetched), std::move(*playerKey), std::move(refused));
    // Waits for the ending rather than the result, so the lock is released before a failure or
    // cancellation is passed on; otherwise later calls would wait on it forever.
    const engine::TaskEnding ended = co_await keeping.Ending();
    keptSets.Release();
    if (ended.EndedBadly())
        co_await engine::EndLike(ended);
    co_return keeping.TakeResult();
}

engine::Task<std::optional<KeptVersions>>
CloudSaveKeptVersions::KeepAfterTheSetsAlreadyKept(std::vector<CloudStoreVersion> fetched,
                                                   std::string playerKey, std::function<void()> refused) {
    std::optional<KeptVersions> stored;
    std::exception_ptr readFailure;
    try {
        stored = co_await storage->ReadKeptAsync(playerKey);
    } catch (...) {
        readFailure = std::current_exception();
    }
    if (readFailure)
        engine::LogWarning(
            "[Ivro.Mobile] The cloud saves kept for a later conflict could not be read, so this "
            "sync goes ahead without them and keeps what it fetched beside them: {} They stay on "
            "the device for the next sync.",
            MessageOfFailure(readFailure));
    // Even without a new conflict, versions kept by an earlier sync are returned so that they
    // still reach the caller.
    if (!HoldsCompetingVersions(fetched))
        co_return stored;

    KeptVersions kept = stored.value_or(KeptVersions{});
    std::set<std::string, std::less<>> keptPrints;
    for (const CloudStoreVersion& version : kept.versions)
        keptPrints.insert(FingerprintOf(version));
    std::vector<CloudStoreVersion> round;
    std::vector<CloudStoreVersion> added;
    std::set<std::string, std::less<>> seen;
    for (const CloudStoreVersion& version : fetched) {
        const std::string print = FingerprintOf(version);
        // With A already kept and A, B, A fetched, the second A is skipped, round becomes A, B and
        // added becomes B. The whole round is stored as one set, but only B joins the versions
        // returned.
        if (!seen.insert(print).second)
            continue;
        const CloudStoreVersion copy{version.bytes, version.modifiedUtc, {}};
        round.push_back(copy);
        if (!keptPrints.contains(print))
            added.push_back(copy);
    }
    // Every fetched version is already on the device, so writing the round would pile up another
    // set each time the same conflict is fetched.
    if (added.empty())
        co_return stored;

    std::exception_ptr addFailure;
    try {
        kept.sets.push_back(co_await storage->AddKeptAsync(playerKey, std::move(round)));
    } catch (...) {
        addFailure = std::current_exception();
    }
    if (addFailure) {
        engine::LogWarning(
            "[Ivro.Mobile] The competing cloud saves could not be kept on the device, so an app "
            "closed before the conflict rule answers would lose one of them: {} Check that the "
            "device has free storage.",
            MessageOfFailure(addFailure));
        if (refused)
            refused();
    }
    // This runs even when storing failed, so the current sync still sees the new versions. In that
    // case kept.sets has no entry for them, and there is nothing of theirs to remove later.
    std::ranges::move(added, std::back_inserter(kept.versions));
    co_return kept;
}

engine::Task<> CloudSaveKeptVersions::ForgetKeptVersionsAsync(std::optional<std::string> playerKey,
                                                              std::optional<KeptVersions> kept) {
    // Empty sets mean nothing was written, for example when the first attempt to store failed.
    if (!playerKey || !kept || kept->sets.empty())
        co_return;
    co_await keptSets.AcquireAsync();
    std::exception_ptr failure;
    try {
        // Names just the sets this sync knows of, since another sync may have added one before the
        // lock was acquired.
        co_await storage->ClearKeptAsync(*playerKey, kept->sets);
    } catch (...) {
        failure = std::current_exception();
    }
    keptSets.Release();
    if (failure)
        engine::LogWarning(
            "[Ivro.Mobile] The cloud saves kept for a later conflict could not be removed after "
            "the conflict was settled: {} The next sync hands them to the rule again.",
            MessageOfFailure(failure));
}

} // namespace qeld::cloudsave
