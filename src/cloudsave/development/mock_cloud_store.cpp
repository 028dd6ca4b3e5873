/*
 * Plays a cloud over a mock storage, for calls that first wait out the latency and a gate, then
 * check the player, then give an armed failure or go on to the storage. In the plain mode a fetch
 * returns every version with a handle to release, and a commit replaces them all. In the settling
 * mode both first open the document, which reduces it to its first version and hands the others to
 * the set-aside; a commit is then refused if that open met a conflict or found bytes other than
 * the last seen. Player checks and names are worked out after the waits, so a sign-in change
 * during a hold counts.
 */
#include "cloudsave/development/mock_cloud_store.h"

#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/records/payload_hash.h"

#include <algorithm>
#include <stdexcept>

namespace qeld::cloudsave {
namespace {

constexpr std::string_view NOT_SIGNED_IN =
    "No player is signed in to the mock store, so the mock cloud cannot be reached.";

// Compares contents, not pointers. Two nulls are equal, which stands for an empty cloud on both
// sides; one null is not.
bool SameBytes(const SharedBytes& a, const SharedBytes& b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// Takes its own copy of the gate, since Release empties the member while callers are still waiting
// on the flag. No gate means no wait.
engine::Task<> WaitFor(std::shared_ptr<bool> gate) {
    if (gate)
        co_await engine::WaitUntil([gate] { return *gate; });
}

} // namespace

CloudStoreException Fire(MockCloudFailure& failure, const std::string& fixedText) {
    // Disarmed before the exception is built, so the next call goes through unless the failure is
    // armed again.
    MockCloudFailure fired = std::exchange(failure, MockCloudFailure{});
    return {fired.error, fired.message.value_or(fixedText), fired.isTransient};
}

void MockCloudSaveStore::SavedGameHandle::Dispose() {
    if (isReleased)
        return;
    isReleased = true;
    // The count is shared with the store and may outlive it, so a handle can be released after the
    // store is gone.
    ++*released;
}

MockCloudSaveStore::MockCloudSaveStore(std::string documentName, std::shared_ptr<IMockCloudSignIn> signIn,
                                       std::shared_ptr<MockCloudStoreOptions> options,
                                       std::shared_ptr<IMockCloudStorage> storage,
                                       std::shared_ptr<ICloudSaveClock> clock)
    : documentName(std::move(documentName)),
      signIn(signIn ? std::move(signIn) : throw ArgumentError::Missing("signIn")),
      options(options ? std::move(options) : std::make_shared<MockCloudStoreOptions>()),
      storage(storage ? std::move(storage) : std::make_shared<InMemoryMockCloudStorage>()),
      clock(clock ? std::move(clock) : std::make_shared<SystemCloudSaveClock>()) {
    // The parameters were moved from above, hence the members through this. The driver comes last
    // because the callback may use the finished store through it at once.
    driver = std::make_unique<MockCloudStoreDriver>(this, this->storage, this->documentName);
    if (this->options->onDriverReady)
        this->options->onDriverReady(*driver);
}

MockCloudSaveStore::~MockCloudSaveStore() {
    Expire();
}

void MockCloudSaveStore::Dispose() {
    // Only sets the flag: a call already past CheckPlayer runs on, and a held one still needs its
    // gate released.
    disposed = true;
}

void MockCloudSaveStore::Hold(Gate& gate) {
    // A second hold keeps the gate there is, so one release frees everybody who waits on it.
    if (!gate)
        gate = std::make_shared<bool>(false);
}

void MockCloudSaveStore::Release(Gate& gate) {
    if (gate)
        *std::exchange(gate, nullptr) = true;
}

void MockCloudSaveStore::StopHoldingNewOpens() {
    // The waiting opens keep their pointer to this flag, so it is kept aside for ReleaseOpens
    // while new opens find no gate.
    if (openGate)
        heldOpens = std::exchange(openGate, nullptr);
}

void MockCloudSaveStore::ReleaseOpens() {
    Release(openGate);
    Release(heldOpens);
}

std::string MockCloudSaveStore::StoredName(const std::string& name) const {
    const std::optional<std::string> key = players::KeyOf(signIn->PlayerId());
    // Only a cloud per player puts the player's folder in front, as in players/<start of
    // key>/name. Otherwise the name is used as given, so in a shared cloud a fetch meets a seeded
    // version only if it asks for the name AddressedName builds.
    if (cloudShape == MockCloudShape::ACloudPerPlayer && key)
        return "players/" + key->substr(0, players::NAME_FINGERPRINT_LENGTH) + "/" + name;
    return name;
}

std::string MockCloudSaveStore::AddressedName(const std::string& name) const {
    if (cloudShape == MockCloudShape::ACloudPerPlayer)
        return StoredName(name);
    const std::optional<std::string> key = players::KeyOf(signIn->PlayerId());
    return key ? players::SavedGameName(name, *key) : name;
}

std::string MockCloudSaveStore::NotifiedName(const std::string& name) const {
    // In a cloud per player the notice carries the plain name, without the folder that tells
    // players apart in the storage.
    return cloudShape == MockCloudShape::ACloudPerPlayer ? name : AddressedName(name);
}

void MockCloudSaveStore::StartFlush(const std::string& name) {
    // Finished flushes are dropped at each start, so the list holds little more than what is still
    // running.
    std::erase_if(flushes, [](const engine::Task<>& flush) { return !flush.IsRunning(); });
    flushes.push_back(storage->FlushAsync(name));
}

void MockCloudSaveStore::SeedVersions(const std::string& name, std::vector<CloudStoreVersion> versions) {
    // Write before flush: the folder storage copies the versions at the moment the flush is asked
    // for.
    storage->Write(AddressedName(name), std::move(versions));
    StartFlush(AddressedName(name));
}

void MockCloudSaveStore::EmptyVersions(const std::string& name) {
    storage->Remove(AddressedName(name));
    StartFlush(AddressedName(name));
}

std::vector<CloudStoreVersion> MockCloudSaveStore::Snapshot(const std::string& name) const {
    return storage->Read(AddressedName(name));
}

std::optional<engine::Path> MockCloudSaveStore::FolderFor(const std::string& name) const {
    return storage->FolderFor(AddressedName(name));
}

engine::Task<> MockCloudSaveStore::RefreshAsync(const std::string& name) {
    return storage->RefreshAsync(AddressedName(name));
}

void MockCloudSaveStore::SeedUnderTheDocumentsOwnName(const std::string& name,
                                                      std::vector<CloudStoreVersion> versions) {
    storage->Write(name, std::move(versions));
    StartFlush(name);
}

std::vector<CloudStoreVersion>
MockCloudSaveStore::SnapshotUnderTheDocumentsOwnName(const std::string& name) const {
    return storage->Read(name);
}

void MockCloudSaveStore::RaiseRemoteChanged(const std::vector<std::string>& savedGameNames) {
    if (!disposed)
        remoteChanged.Raise(savedGameNames);
}

engine::Task<> MockCloudSaveStore::Delay(engine::CancellationToken token) {
    if (token.IsCancelled())
        throw engine::TaskCancelled();
    const double seconds = options->latencySeconds;
    if (seconds <= 0)
        co_return;
    // Whichever ends first, the time or the cancellation, ends the wait. The lambdas take their
    // values as parameters, which live in the coroutine's frame; captures would die with the
    // temporary lambda.
    co_await engine::WhenAny(
        engine::Task<>([](double seconds) -> engine::Task<> { co_await engine::Delay(seconds); }(seconds)),
        engine::Task<>([](engine::CancellationToken token) -> engine::Task<> {
            co_await engine::WaitUntil([token] { return token.IsCancelled(); });
        }(token)));
    if (token.IsCancelled())
        throw engine::TaskCancelled();
}

void MockCloudSaveStore::CheckPlayer() const {
    // Reported as transient, and also the answer to every call that gets here after Dispose.
    if (disposed || !signIn->IsSignedIn())
        throw CloudStoreException(PlatformError::NotSignedIn, std::string(NOT_SIGNED_IN), true);
}

// Joins the cloud's versions with the save kept on the phone. With the phone's P made over A, a
// cloud of A gives P alone, while a cloud of B gives B, P: a conflict for Settle.
std::vector<CloudStoreVersion> MockCloudSaveStore::MetWithThePhone(const std::string& storedName) {
    std::vector<CloudStoreVersion> cloud = storage->Read(storedName);
    const std::optional<MockSaveOnThePhone> phone = storage->ReadOnThePhone(storedName);
    if (!phone)
        return cloud;
    // The cloud has not moved since the phone's save was made, or is empty, so that save simply
    // stands. It stays on the phone and the cloud is left as it was.
    if (cloud.empty() || (cloud.size() == 1 && SameBytes(cloud.front().bytes, phone->builtOver)))
        return {phone->save};
    // From here the save counts as one side of the conflict; left on the phone, it would come up
    // again at the next open.
    storage->WriteOnThePhone(storedName, std::nullopt);
    cloud.push_back(phone->save);
    return cloud;
}

engine::Task<MockCloudSaveStore::Opened>
MockCloudSaveStore::Settle(std::string storedName, std::shared_ptr<ICloudStoreSetAside> setAside) {
    std::vector<CloudStoreVersion> held = MetWithThePhone(storedName);
    if (held.size() < 2)
        co_return Opened{std::move(held), 0};
    std::vector<CloudStoreVersion> answer{held.front()};
    for (std::size_t i = 1; i < held.size(); ++i) {
        // Each flag is used up by one round. With both set, the first round loses both sides and
        // the second loses the bytes it lets go. Such a version is missing from the answer, yet
        // its round still counts.
        if (std::exchange(nextRoundLosesBothSides, false)) {
            if (setAside)
                setAside->ReportUnreadable(std::nullopt);
        } else if (std::exchange(nextRoundLosesTheBytesItLetsGo, false)) {
            if (setAside)
                setAside->ReportUnreadable(held.front());
        } else {
            // Handed over before the write below drops these bytes from the storage.
            if (setAside)
                setAside->HandOver(held[i], held.front());
            answer.push_back(held[i]);
        }
    }
    const int rounds = static_cast<int>(held.size()) - 1;
    storage->Write(storedName, {held.front()});
    co_await storage->FlushAsync(storedName);
    co_return Opened{std::move(answer), rounds};
}

engine::Task<MockCloudSaveStore::Opened>
MockCloudSaveStore::Open(std::string storedName, std::shared_ptr<ICloudStoreSetAside> setAside,
                         engine::CancellationToken token) {
    if (!openGate)
        co_return co_await Settle(std::move(storedName), std::move(setAside));
    // The open itself settles once released, even when its caller stopped waiting.
    const Gate gate = openGate;
    // The result and the error live outside this call, as the settling task may finish after the
    // caller has left.
    const auto opened = std::make_shared<std::optional<Opened>>();
    const auto failed = std::make_shared<std::exception_ptr>();
    const auto settling = [](MockCloudSaveStore& self, Gate gate, std::string storedName,
                             std::shared_ptr<ICloudStoreSetAside> setAside,
                             std::shared_ptr<std::optional<Opened>> opened,
                             std::shared_ptr<std::exception_ptr> failed) -> engine::Task<> {
        co_await WaitFor(gate);
        try {
            *opened = co_await self.Settle(std::move(storedName), std::move(setAside));
        } catch (...) {
            *failed = std::current_exception();
        }
    };
    const engine::Task<> settled =
        settling(*this, gate, std::move(storedName), std::move(setAside), opened, failed);
    co_await engine::WaitUntil([settled, token] { return !settled.IsRunning() || token.IsCancelled(); });
    // The task is asked first, so an open that finished at the moment of the cancellation still
    // gives its answer.
    if (settled.IsRunning())
        throw engine::TaskCancelled();
    // Must come before the result is read, which is empty when the settling threw.
    if (*failed)
        std::rethrow_exception(*failed);
    co_return std::move(**opened);
}

engine::Task<> MockCloudSaveStore::ReadAfter(Gate& gate, MockCloudFailure& failure, std::string fixedText,
                                             engine::CancellationToken token) {
    if (const Gate held = gate) {
        co_await engine::WaitUntil([held, token] { return *held || token.IsCancelled(); });
        if (!*held)
            throw engine::TaskCancelled();
    }
    // A fault ends the call as a throw would, without unwinding every task that passes it on.
    if (failure.isArmed)
        co_await engine::EndWith(std::make_exception_ptr(Fire(failure, fixedText)));
}

engine::Task<std::vector<CloudStoreVersion>>
MockCloudSaveStore::FetchAsync(std::string name, std::shared_ptr<ICloudStoreSetAside> setAside,
                               engine::CancellationToken token) {
    co_await Delay(token);
    co_await WaitFor(fetchGate);
    // Counted after the waits and before the checks: a held fetch is not counted yet, a failing
    // one is.
    ++fetchCount;
    CheckPlayer();
    if (options->failNextFetch.isArmed)
        co_await engine::EndWith(std::make_exception_ptr(
            Fire(options->failNextFetch, "The mock cloud was told to fail this fetch.")));
    // Answers without touching the storage; with no answer set, the cloud looks empty.
    if (answersFromBeforeTheSignIn && answersFromBeforeTheSignIn())
        co_return answerFromBeforeTheSignIn.value_or(std::vector<CloudStoreVersion>{});
    const std::string storedName = StoredName(name);
    co_await storage->RefreshAsync(storedName);
    // Runs after the refresh and before the read, so what the hook places in the cloud is seen by
    // this very fetch. It is cleared before it runs and can therefore set itself again.
    if (beforeFirstRead)
        std::exchange(beforeFirstRead, nullptr)(*driver);
    std::vector<CloudStoreVersion> held;
    if (settlesConflictsDuringFetch)
        held = (co_await Open(storedName, setAside, token)).versions;
    else
        held = storage->Read(storedName);
    // The versions are already read, so a change made while the answer is held does not show in
    // it.
    co_await WaitFor(answerGate);
    if (settlesConflictsDuringFetch) {
        co_await ReadAfter(readGate, failNextReadAfterTheOpen,
                           "The mock cloud was told to fail the read after this open.", token)
            .Forwarding();
        co_return held;
    }
    std::vector<CloudStoreVersion> answer;
    for (const CloudStoreVersion& version : held) {
        // The storage's own handle is swapped for a counted one, the type CommitAsync expects in
        // the versions it resolves.
        answer.push_back({version.bytes, version.modifiedUtc, std::make_shared<SavedGameHandle>(released)});
        ++handlesHandedOut;
    }
    co_return answer;
}

engine::Task<> MockCloudSaveStore::CommitAsync(std::string name, SharedBytes bytes,
                                               CloudStoreWriteMetadata metadata,
                                               std::optional<std::vector<CloudStoreVersion>> resolving,
                                               std::optional<CloudStoreVersion> lastSeen,
                                               std::shared_ptr<ICloudStoreSetAside> setAside,
                                               engine::CancellationToken token) {
    if (!bytes)
        throw ArgumentError::Missing("bytes");
    // Checked before any wait, so the mistake surfaces at once, whatever the latency or the gates.
    // A version without a handle passes.
    if (resolving && std::ranges::any_of(*resolving, [](const CloudStoreVersion& version) {
            const auto* handle = static_cast<const SavedGameHandle*>(version.handle.get());
            return handle && handle->IsReleased();
        }))
        throw std::logic_error(
            "The mock cloud was asked to resolve a version whose handle was already released. "
            "Release what a fetch handed over only once the resolve over it has answered.");
    co_await Delay(token);
    co_await WaitFor(commitGate);
    CheckPlayer();
    if (options->failNextCommit.isArmed)
        co_await engine::EndWith(std::make_exception_ptr(
            Fire(options->failNextCommit, "The mock cloud was told to fail this commit.")));
    const std::string storedName = StoredName(name);
    // Only this mode compares with lastSeen; in the plain mode the commit overwrites what is
    // there.
    if (settlesConflictsDuringFetch) {
        co_await storage->RefreshAsync(storedName);
        const Opened opened = co_await Open(storedName, setAside, token);
        // Only the commit is refused: the open has already settled the conflict in the storage, so
        // a retry meets a single version.
        if (opened.rounds > 0)
            co_await engine::EndWith(std::make_exception_ptr(CloudStoreException::CloudMoved(
                "The mock cloud met a new conflict while opening this document "
                "to write it, so nothing was written.")));
        co_await ReadAfter(commitReadGate, failNextCommitRead,
                           "The mock cloud was told to fail the read in this commit.", token)
            .Forwarding();
        // An empty document matches only when nothing was seen before. If the caller last saw A
        // and the open finds B, the commit is refused.
        const bool lastSeenMatches =
            opened.versions.empty() ? !lastSeen
                                    : lastSeen && SameBytes(opened.versions.front().bytes, lastSeen->bytes);
        if (!lastSeenMatches)
            co_await engine::EndWith(std::make_exception_ptr(
                CloudStoreException::CloudMoved("The mock cloud found another device's save while opening "
                                                "this document to write it, so nothing was written.")));
    }
    // Takes a private copy of the bytes and the store's own time.
    const CloudStoreVersion committed{Share(ByteBuffer(*bytes)), clock->UtcNow(), {}};
    if (settlesConflictsDuringFetch && commitsStayOnThePhone) {
        const std::optional<MockSaveOnThePhone> phone = storage->ReadOnThePhone(storedName);
        SharedBytes builtOver;
        // A further commit on the phone keeps the first one's base. With A in the cloud, P1 and
        // then P2 are both over A; naming P1 as the base would make the next open see a conflict
        // with the unchanged A.
        if (phone)
            builtOver = phone->builtOver;
        else if (const auto cloud = storage->Read(storedName); !cloud.empty())
            builtOver = cloud.front().bytes;
        storage->WriteOnThePhone(storedName, MockSaveOnThePhone{committed, builtOver});
    } else {
        // The new save takes the place of the phone's, which would otherwise meet it as a conflict
        // at the next open.
        storage->WriteOnThePhone(storedName, std::nullopt);
        storage->Write(storedName, {committed});
        co_await storage->FlushAsync(storedName);
    }
    // Reached only by commits that went through, so a refused or failed one leaves the count and
    // the last commit's details as they were.
    ++commitCount;
    lastCommitMetadata = std::move(metadata);
    // Kept for a developer to look at, without the handles, which the service releases once it answered.
    if (resolving)
        for (CloudStoreVersion& version : *resolving)
            version.handle.reset();
    lastCommitResolved = std::move(resolving);
}

} // namespace qeld::cloudsave
