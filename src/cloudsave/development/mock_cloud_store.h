#pragma once

#include "cloudsave/development/mock_cloud_storage.h"
#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/records/report.h"
#include "cloudsave/store/store_calls.h"
#include "cloudsave/store/store_contract.h"
#include "engine/base/ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The development cloud: a store that keeps its documents in a mock cloud storage, in memory or in a
// folder, and lets a developer steer it: delays, one-shot failures, held calls, the two shapes a cloud can
// have, the way of settling conflicts while a document opens, saves that stay on the phone, and other
// devices' saves placed into the cloud. Every call comes from the main thread.
namespace qeld::cloudsave {

enum class MockCloudShape {
    OneCloudForEveryPlayer = 0,
    ACloudPerPlayer = 1,
};

// A failure the store is told to give once. The default value is unarmed.
struct MockCloudFailure {
    MockCloudFailure() = default;
    MockCloudFailure(PlatformError error, bool isTransient, std::optional<std::string> message = {})
        : error(error), isTransient(isTransient), message(std::move(message)), isArmed(true) {}
    static MockCloudFailure Transient(PlatformError error, std::optional<std::string> message = {}) {
        return {error, true, std::move(message)};
    }
    static MockCloudFailure Permanent(PlatformError error, std::optional<std::string> message = {}) {
        return {error, false, std::move(message)};
    }

    PlatformError error = PlatformError::Unknown;
    bool isTransient = false;
    std::optional<std::string> message;
    bool isArmed = false;
};

// Who plays on the development store: the player whose id addresses the cloud, and whether one is signed
// in. The development sign-in answers it.
class IMockCloudSignIn {
public:
    virtual ~IMockCloudSignIn() = default;
    virtual std::string PlayerId() const = 0;
    virtual bool IsSignedIn() const = 0;
    // The game's sign-in knows for certain that nobody is signed in.
    virtual bool SignedOutForCertain() const { return false; }
};

class MockCloud;
class MockCloudStoreDriver;
class MockInstall;

struct MockCloudStoreOptions {
    // Each fetch and commit first waits this long, in game time.
    double latencySeconds = 0;
    MockCloudFailure failNextFetch;
    MockCloudFailure failNextCommit;
    // Used by the service in place of its deadline for every store call.
    std::optional<double> timeoutOverrideSeconds;
    std::function<void(MockCloudStoreDriver&)> onDriverReady;
    // Both or neither: a cloud in memory that several installs of one process share, and the install
    // this service plays.
    std::shared_ptr<MockCloud> cloud;
    std::shared_ptr<MockInstall> install;
};

class MockCloudSaveStore final : public ICloudSaveStoreAdapter, public engine::Referable {
public:
    // Released once, however often it is disposed.
    class SavedGameHandle {
    public:
        explicit SavedGameHandle(std::shared_ptr<int> released) : released(std::move(released)) {}
        ~SavedGameHandle() { Dispose(); }
        void Dispose();
        bool IsReleased() const { return isReleased; }

    private:
        std::shared_ptr<int> released;
        bool isReleased = false;
    };

    MockCloudSaveStore(std::string documentName, std::shared_ptr<IMockCloudSignIn> signIn,
                       std::shared_ptr<MockCloudStoreOptions> options = {},
                       std::shared_ptr<IMockCloudStorage> storage = {},
                       std::shared_ptr<ICloudSaveClock> clock = {});
    ~MockCloudSaveStore() override;

    bool PlayersShareOneCloud() const override {
        return cloudShape == MockCloudShape::OneCloudForEveryPlayer;
    }
    bool WriteOpensTheDocument() const override { return settlesConflictsDuringFetch; }
    std::chrono::milliseconds AnswersSettleAfterSignIn() const override { return answersSettleAfterSignIn; }
    std::chrono::milliseconds AnswersSettleAfterRemoteChange() const override {
        return answersSettleAfterRemoteChange;
    }
    std::optional<double> CallSeconds() const override {
        return options->timeoutOverrideSeconds.value_or(CloudSaveStoreCalls::DEFAULT_STORE_CALL_SECONDS);
    }

    engine::Task<std::vector<CloudStoreVersion>> FetchAsync(std::string documentName,
                                                            std::shared_ptr<ICloudStoreSetAside> setAside,
                                                            engine::CancellationToken token) override;
    engine::Task<> CommitAsync(std::string documentName, SharedBytes bytes, CloudStoreWriteMetadata metadata,
                               std::optional<std::vector<CloudStoreVersion>> resolving,
                               std::optional<CloudStoreVersion> lastSeen,
                               std::shared_ptr<ICloudStoreSetAside> setAside,
                               engine::CancellationToken token) override;
    // From here on no remote-change notice reaches anybody, and every call fails the player check.
    void Dispose() override;

    // Gates: a hold makes every call of its kind wait until the release.
    void HoldCommits() { Hold(commitGate); }
    void ReleaseCommits() { Release(commitGate); }
    void HoldFetches() { Hold(fetchGate); }
    void ReleaseFetches() { Release(fetchGate); }
    void HoldFetchAnswers() { Hold(answerGate); }
    void ReleaseFetchAnswers() { Release(answerGate); }
    void HoldReadsAfterTheOpen() { Hold(readGate); }
    void ReleaseReadsAfterTheOpen() { Release(readGate); }
    void HoldCommitReads() { Hold(commitReadGate); }
    void ReleaseCommitReads() { Release(commitReadGate); }
    void HoldOpens() { Hold(openGate); }
    // Opens already waiting keep waiting; new ones no longer wait.
    void StopHoldingNewOpens();
    void ReleaseOpens();

    // Under the addressed name of the document; the flush runs on without being waited for.
    void SeedVersions(const std::string& documentName, std::vector<CloudStoreVersion> versions);
    void EmptyVersions(const std::string& documentName);
    std::vector<CloudStoreVersion> Snapshot(const std::string& documentName) const;
    std::optional<engine::Path> FolderFor(const std::string& documentName) const;
    engine::Task<> RefreshAsync(const std::string& documentName);
    // Under the document's own plain name, as the cloud held it before saves were named per player.
    void SeedUnderTheDocumentsOwnName(const std::string& documentName,
                                      std::vector<CloudStoreVersion> versions);
    std::vector<CloudStoreVersion> SnapshotUnderTheDocumentsOwnName(const std::string& documentName) const;
    void RaiseRemoteChanged(const std::vector<std::string>& savedGameNames);

    // The names of a document: as stored for the signed-in player, as reached from outside, and as a
    // remote-change notice carries it.
    std::string StoredName(const std::string& documentName) const;
    std::string AddressedName(const std::string& documentName) const;
    std::string NotifiedName(const std::string& documentName) const;

    IMockCloudSignIn& SignIn() const { return *signIn; }
    bool SignedOutForCertain() const { return signIn->SignedOutForCertain(); }
    MockCloudStoreDriver& Driver() const { return *driver; }
    MockCloudStoreOptions& Options() const { return *options; }
    IMockCloudStorage& Storage() const { return *storage; }
    int HandlesStillHeld() const { return handlesHandedOut - *released; }

    int commitCount = 0;
    int fetchCount = 0;
    std::optional<CloudStoreWriteMetadata> lastCommitMetadata;
    std::optional<std::vector<CloudStoreVersion>> lastCommitResolved;
    int handlesHandedOut = 0;
    bool settlesConflictsDuringFetch = false;
    MockCloudFailure failNextReadAfterTheOpen;
    MockCloudFailure failNextCommitRead;
    bool commitsStayOnThePhone = false;
    bool nextRoundLosesTheBytesItLetsGo = false;
    bool nextRoundLosesBothSides = false;
    // While it answers true, a fetch answers what the store held before the sign-in.
    std::function<bool()> answersFromBeforeTheSignIn;
    std::optional<std::vector<CloudStoreVersion>> answerFromBeforeTheSignIn;
    std::function<void(MockCloudStoreDriver&)> beforeFirstRead;
    MockCloudShape cloudShape = MockCloudShape::OneCloudForEveryPlayer;
    std::chrono::milliseconds answersSettleAfterSignIn{};
    std::chrono::milliseconds answersSettleAfterRemoteChange{};

private:
    using Gate = std::shared_ptr<bool>;
    struct Opened {
        std::vector<CloudStoreVersion> versions;
        int rounds = 0;
    };

    static void Hold(Gate& gate);
    static void Release(Gate& gate);
    engine::Task<> Delay(engine::CancellationToken token);
    void CheckPlayer() const;
    engine::Task<Opened> Open(std::string storedName, std::shared_ptr<ICloudStoreSetAside> setAside,
                              engine::CancellationToken token);
    engine::Task<Opened> Settle(std::string storedName, std::shared_ptr<ICloudStoreSetAside> setAside);
    std::vector<CloudStoreVersion> MetWithThePhone(const std::string& storedName);
    engine::Task<> ReadAfter(Gate& gate, MockCloudFailure& failure, std::string fixedText,
                             engine::CancellationToken token);
    void StartFlush(const std::string& name);

    const std::string documentName;
    const std::shared_ptr<IMockCloudSignIn> signIn;
    const std::shared_ptr<MockCloudStoreOptions> options;
    const std::shared_ptr<IMockCloudStorage> storage;
    const std::shared_ptr<ICloudSaveClock> clock;
    Gate commitGate, fetchGate, answerGate, openGate, heldOpens, readGate, commitReadGate;
    bool disposed = false;
    const std::shared_ptr<int> released = std::make_shared<int>(0);
    std::unique_ptr<MockCloudStoreDriver> driver;
    std::vector<engine::Task<>> flushes;
};

// Turns an armed failure into the store's exception, disarming it first.
CloudStoreException Fire(MockCloudFailure& failure, const std::string& fixedText);

} // namespace qeld::cloudsave
