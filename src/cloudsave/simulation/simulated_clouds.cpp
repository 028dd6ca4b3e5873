#include "cloudsave/simulation/simulated_clouds.h"

#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/simulation/watched_store.h"
#include "cloudsave/store/play_games_store.h"
#include "engine/base/files/file_system.h"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>

namespace qeld::cloudsave {
namespace {

using engine::FileSystem;

// Gives a number from 0 to count - 1, so count must not be 0. Each call uses up one value of the
// generator: adding, removing or reordering draws changes everything a seed produces afterwards.
std::uint64_t Draw(std::mt19937_64& random, std::uint64_t count) {
    return random() % count;
}

// Two nulls count as the same and a null never equals a buffer. The pointer comparison comes first
// and spares comparing contents when both share one buffer.
bool SameBytes(const SharedBytes& first, const SharedBytes& second) {
    return first == second || (first && second && *first == *second);
}

// The development store as a device sees it, telling what a commit overwrites that its caller never saw:
// a store that does not settle conflicts cannot see such a race, so what it overwrote is gone by design.
class RaceWatchingStore final : public ForwardingStore {
public:
    using Overwritten = std::function<void(const std::vector<CloudStoreVersion>&)>;

    // The base is initialised before the members, so it copies inner before the member mock moves
    // it away.
    RaceWatchingStore(std::shared_ptr<MockCloudSaveStore> inner, std::shared_ptr<IMockCloudStorage> storage,
                      Overwritten overwritten)
        : ForwardingStore(inner),
          mock(std::move(inner)),
          storage(std::move(storage)),
          overwritten(std::move(overwritten)) {}

    MockCloudSaveStore& Inner() const { return *mock; }

    // Not a coroutine: the comparison runs during the call, before the forwarded commit is
    // created, while the storage still holds what is about to be replaced. If the caller has seen
    // A and the storage holds A and B, B is reported. Versions are compared by content, as the
    // caller's may sit in other buffers.
    engine::Task<> CommitAsync(std::string documentName, SharedBytes bytes, CloudStoreWriteMetadata metadata,
                               std::optional<std::vector<CloudStoreVersion>> resolving,
                               std::optional<CloudStoreVersion> lastSeen,
                               std::shared_ptr<ICloudStoreSetAside> setAside,
                               engine::CancellationToken token) override {
        // A store that settles conflicts while fetching is left out, because there a race comes to
        // light as a conflict and nothing is lost unseen.
        if (!mock->settlesConflictsDuringFetch) {
            std::vector<CloudStoreVersion> seen = resolving.value_or(std::vector<CloudStoreVersion>{});
            if (lastSeen)
                seen.push_back(*lastSeen);
            std::vector<CloudStoreVersion> raced;
            for (const CloudStoreVersion& version : storage->Read(mock->StoredName(documentName)))
                if (std::ranges::none_of(seen, [&](const CloudStoreVersion& known) {
                        return SameBytes(known.bytes, version.bytes);
                    }))
                    raced.push_back(version);
            if (!raced.empty())
                overwritten(raced);
        }
        return ForwardingStore::CommitAsync(std::move(documentName), std::move(bytes), std::move(metadata),
                                            std::move(resolving), std::move(lastSeen), std::move(setAside),
                                            std::move(token));
    }

private:
    const std::shared_ptr<MockCloudSaveStore> mock;
    const std::shared_ptr<IMockCloudStorage> storage;
    const Overwritten overwritten;
};

// Where the save begins in a version's envelope; past the end for bytes that carry no envelope.
std::size_t PayloadStart(const SharedBytes& bytes) {
    const std::span<const std::uint8_t> view = View(bytes);
    constexpr std::size_t HEADER_LENGTH_AT = 6;
    if (view.size() < envelope::PREFIX_LENGTH)
        return view.size();
    // The header length is stored in two bytes, low byte first: 0x2C followed by 0x01 gives 44 +
    // 256 = 300, and the save starts 300 bytes after the prefix. A cut-off envelope can give a
    // start beyond its end, so callers compare the result with the size before using it.
    return envelope::PREFIX_LENGTH +
           (std::size_t(view[HEADER_LENGTH_AT]) | std::size_t(view[HEADER_LENGTH_AT + 1]) << 8);
}

// The cast is unchecked, so it holds only for stores that DevelopmentCloud::StoreFor handed out,
// which are all RaceWatchingStores.
MockCloudSaveStore& MockOf(const ICloudSaveStoreAdapter& store) {
    return static_cast<const RaceWatchingStore&>(store).Inner();
}

// The development cloud, shared or per player, settling while it fetches or never.
class DevelopmentCloud final : public SimulatedCloud {
public:
    DevelopmentCloud(std::string document, std::mt19937_64& random, std::shared_ptr<ICloudSaveClock> clock)
        : document(std::move(document)), clock(std::move(clock)) {
        // Shape first, then settling: both come from the caller's generator, so this order is part
        // of what a seed means.
        shape =
            Draw(random, 2) == 0 ? MockCloudShape::OneCloudForEveryPlayer : MockCloudShape::ACloudPerPlayer;
        settles = Draw(random, 2) == 0;
    }

    std::string Describe() const override {
        return fmt::format("cloud {} settling {}",
                           shape == MockCloudShape::OneCloudForEveryPlayer ? "shared" : "per player",
                           settles ? "while fetching" : "never");
    }

    // Every store works on the same cloud.storage, which is how one device's commit reaches
    // another. The callback captures this, so the cloud has to outlive its stores. It looks at
    // blindlyOverwritten only when a race occurs, so the handler may be set after the stores are
    // made.
    std::shared_ptr<ICloudSaveStoreAdapter>
    StoreFor(std::shared_ptr<SteeredCloudSaveSignIn> signIn,
             std::shared_ptr<MockCloudStoreOptions> options) override {
        auto store = std::make_shared<MockCloudSaveStore>(document, std::move(signIn), std::move(options),
                                                          cloud.storage, clock);
        store->cloudShape = shape;
        store->settlesConflictsDuringFetch = settles;
        // Held weakly, so that a device can drop its store while the cloud lives on; FaultsOff
        // passes over those that are gone.
        stores.push_back(store);
        return std::make_shared<RaceWatchingStore>(std::move(store), cloud.storage,
                                                   [this](const auto& raced) {
                                                       if (blindlyOverwritten)
                                                           blindlyOverwritten(raced);
                                                   });
    }

    // A damaged version holds no save.
    std::vector<CloudStoreVersion> Everything() const override {
        std::vector<CloudStoreVersion> all;
        for (const std::string& name : cloud.storage->DocumentNames())
            std::ranges::move(cloud.storage->Read(name), std::back_inserter(all));
        std::erase_if(all, [&](const CloudStoreVersion& version) {
            return std::ranges::find(damages, version.bytes, &Damage::damaged) != damages.end();
        });
        return all;
    }

    // Reads both names an account's document can have, the saved game's name and the path under
    // players/, so the answer does not depend on the drawn shape. The names are derived on the
    // first question and cached, which is why the map is mutable. The account must be one that
    // KeyOf yields a key for.
    std::vector<CloudStoreVersion> OfAccount(std::string_view account) const override {
        auto names = documentsOf.find(account);
        if (names == documentsOf.end()) {
            const std::string key = *players::KeyOf(account);
            names = documentsOf
                        .emplace(std::string(account),
                                 std::array{players::SavedGameName(document, key),
                                            fmt::format("players/{}/{}",
                                                        key.substr(0, players::NAME_FINGERPRINT_LENGTH),
                                                        document)})
                        .first;
        }
        std::vector<CloudStoreVersion> versions = cloud.storage->Read(names->second[0]);
        std::ranges::move(cloud.storage->Read(names->second[1]), std::back_inserter(versions));
        return versions;
    }

    // Picks one disturbance and returns its description. A settling cloud has one chance in four
    // of switching between holding and releasing the store's openings; otherwise the next fetch or
    // commit is set to fail, and the latency is chosen anew.
    std::string Fault(ICloudSaveStoreAdapter& store, MockCloudStoreOptions& options,
                      std::mt19937_64& random) override {
        MockCloudSaveStore& mock = MockOf(store);
        // Late answers: an opening held past the call's deadline settles once released.
        if (settles && Draw(random, 4) == 0) {
            if (holding.contains(&mock)) {
                mock.ReleaseOpens();
                holding.erase(&mock);
                return "releases its held openings";
            }
            mock.HoldOpens();
            holding.insert(&mock);
            return "holds its openings";
        }
        const bool transient = Draw(random, 4) != 0;
        const MockCloudFailure failure = transient ? MockCloudFailure::Transient(PlatformError::NetworkError)
                                                   : MockCloudFailure::Permanent(PlatformError::Unknown);
        if (Draw(random, 2) == 0)
            options.failNextFetch = failure;
        else
            options.failNextCommit = failure;
        // Slower than the deadline, for the services launched from now on. Only where the store settles
        // conflicts: one that does not overwrites blindly, and a commit held that long would race unseen.
        if (Draw(random, 3) == 0 && settles) {
            // 1.5 seconds of latency against a deadline of 1.0 makes calls run out of time. A
            // later fault that takes the other branch sets the latency back to 0.
            options.latencySeconds = 1.5;
            options.timeoutOverrideSeconds = 1.0;
        } else {
            options.latencySeconds = 0;
        }
        return fmt::format("fails next ({})", transient ? "transient" : "lasting");
    }

    // Releases held openings before putting back the damaged bytes. The options passed to Fault
    // belong to the caller and are not reset here.
    void FaultsOff() override {
        for (const std::weak_ptr<MockCloudSaveStore>& kept : stores)
            if (const auto store = kept.lock())
                store->ReleaseOpens();
        holding.clear();
        // Read returns a list that is changed here and has to be written back to take effect. The
        // damage records are cleared only after the loop, which still looks originals up in them.
        for (const std::string& name : cloud.storage->DocumentNames()) {
            std::vector<CloudStoreVersion> versions = cloud.storage->Read(name);
            for (CloudStoreVersion& version : versions)
                if (const auto found = std::ranges::find(damages, version.bytes, &Damage::damaged);
                    found != damages.end())
                    version.bytes = found->original;
            cloud.storage->Write(name, std::move(versions));
        }
        damages.clear();
    }

    std::vector<CloudStoreVersion> SeenBy(const ICloudSaveStoreAdapter& store,
                                          std::string_view) const override {
        return cloud.storage->Read(MockOf(store).StoredName(document));
    }

    // Damages one version of the document this store reads, and remembers the original so that
    // Everything can leave the version out and FaultsOff can restore it.
    std::string Corrupt(const ICloudSaveStoreAdapter& store, std::mt19937_64& random) override {
        const std::string name = MockOf(store).StoredName(document);
        std::vector<CloudStoreVersion> versions = cloud.storage->Read(name);
        if (versions.empty())
            return "finds nothing to damage";
        CloudStoreVersion& damaged = versions[Draw(random, versions.size())];
        // Past the envelope's header: a damaged header cannot be told from a newer build's, and then holds
        // the device for an update rather than for a mend.
        const std::size_t start = PayloadStart(damaged.bytes);
        // Also keeps the draw below valid: with start below the size, at least one byte is left to
        // choose from.
        if (start >= View(damaged.bytes).size())
            return "finds nothing to damage";
        // A version damaged twice gives back what it held before the first.
        SharedBytes original = damaged.bytes;
        // After O was damaged to D1 and D1 to D2, the record D1 to O is replaced by D2 to O. The
        // original is taken before erase, which invalidates the iterator.
        if (const auto before = std::ranges::find(damages, damaged.bytes, &Damage::damaged);
            before != damages.end()) {
            original = before->original;
            damages.erase(before);
        }
        // Works on a copy, because the buffer is shared and a device that fetched it earlier must
        // keep seeing the undamaged bytes.
        ByteBuffer bytes = *damaged.bytes;
        const std::uint64_t flips = 1 + Draw(random, 3);
        // With 40 bytes and a start of 30, the position is 30 plus 0 to 9, so it stays within the
        // save. The mask runs from 1 to 255 and is never 0, so each step changes its byte: 0x41
        // with mask 0x03 becomes 0x42.
        for (std::uint64_t flip = 0; flip < flips; ++flip)
            bytes[start + Draw(random, bytes.size() - start)] ^=
                static_cast<std::uint8_t>(1 + Draw(random, 255));
        damaged.bytes = Share(std::move(bytes));
        damages.push_back({damaged.bytes, original});
        cloud.storage->Write(name, std::move(versions));
        return fmt::format("damages {} bytes of a version it keeps", flips);
    }

    bool TakesForeignVersions() const override { return true; }
    void CompetingVersion(ICloudSaveStoreAdapter& store, const SharedBytes& payload,
                          engine::UtcTime modifiedUtc) override {
        MockOf(store).Driver().AddConflictingVersion(payload, modifiedUtc, "a device elsewhere");
    }

    int HandlesStillHeld(const ICloudSaveStoreAdapter& store) const override {
        return MockOf(store).HandlesStillHeld();
    }

private:
    const std::string document;
    const std::shared_ptr<ICloudSaveClock> clock;
    MockCloud cloud;
    MockCloudShape shape = MockCloudShape::OneCloudForEveryPlayer;
    bool settles = false;
    std::vector<std::weak_ptr<MockCloudSaveStore>> stores;
    std::set<const MockCloudSaveStore*> holding;
    // The library never mends a damaged version, so nothing could agree after one: once the faults are off,
    // the cloud gives back what it damaged.
    struct Damage {
        SharedBytes damaged;
        SharedBytes original;
    };
    std::vector<Damage> damages;
    // An account's documents in either shape, worked out once.
    mutable std::map<std::string, std::array<std::string, 2>, std::less<>> documentsOf;
};

// The stand-in service in a folder of its own, removed with it.
class StandInCloud final : public SimulatedCloud {
public:
    // The process id, the seed and the object's address together keep clouds that exist at the
    // same time in separate folders. A leftover folder of that name is emptied first, and
    // FaultsOff then writes the first service.txt, so the settings are in place before any store
    // reads them.
    StandInCloud(std::string document, std::uint64_t seed, bool fromWorkers,
                 std::shared_ptr<ICloudSaveClock> clock)
        : document(std::move(document)),
          clock(std::move(clock)),
          folder(std::filesystem::temp_directory_path() / fmt::format("qeld-cloud-simulation-{}-{}-{}",
                                                                      getpid(), seed,
                                                                      static_cast<const void*>(this))),
          fromWorkers(fromWorkers) {
        FileSystem::Remove(folder);
        FileSystem::CreateFolders(folder);
        FaultsOff();
    }
    ~StandInCloud() override {
        // A destructor is noexcept by default, so an exception leaving it would end the whole
        // process.
        try {
            FileSystem::Remove(folder);
        } catch (const std::exception&) {
            // A folder left in the temporary folder harms nobody.
        }
    }

    std::string Describe() const override {
        return fmt::format("stand-in saved games answering {}", fromWorkers ? "from workers" : "on frames");
    }

    // The player is asked for through the sign-in each time, so the store follows a change of
    // account. The options go unused, because this cloud takes its faults from service.txt.
    std::shared_ptr<ICloudSaveStoreAdapter> StoreFor(std::shared_ptr<SteeredCloudSaveSignIn> signIn,
                                                     std::shared_ptr<MockCloudStoreOptions>) override {
        // Stamped by the simulation's clock, so that a seed replays exactly; workers read the system's.
        std::function<engine::UtcTime()> now;
        if (!fromWorkers)
            now = [clock = clock] { return clock->UtcNow(); };
        return std::make_shared<PlayGamesStore>(std::make_shared<StandInSavedGames>(
            folder, [signIn] { return signIn->PlayerId(); }, std::move(now)));
    }

    std::vector<CloudStoreVersion> Everything() const override {
        std::vector<CloudStoreVersion> all;
        // Covers just these two accounts: a save stored under a third would not be counted.
        for (const std::string_view account : {"ada", "bea"})
            std::ranges::move(OfAccount(account), std::back_inserter(all));
        return all;
    }

    // Opens a separate view of the folder for the account, so it needs no device signed in to it.
    // Peek fills data in step with the list it returns, so one index serves both, and the versions
    // carry no handle.
    std::vector<CloudStoreVersion> OfAccount(std::string_view account) const override {
        std::vector<SharedBytes> data;
        const std::vector<SavedGameMetadata> found =
            StandInSavedGames(folder, std::string(account)).Peek(document, data);
        std::vector<CloudStoreVersion> versions;
        for (std::size_t i = 0; i < found.size(); ++i)
            versions.push_back({data[i], found[i].lastModifiedTimestamp, {}});
        return versions;
    }

    // Each fault replaces the whole settings file, so a new one also ends the one before: "offline
    // = yes" lasts until the next fault or FaultsOff.
    std::string Fault(ICloudSaveStoreAdapter&, MockCloudStoreOptions&, std::mt19937_64& random) override {
        static constexpr std::array<std::string_view, 7> FAULTS = {
            "fail next = timeout", "fail next = internal", "fail next = signed out", "fail next = bad input",
            "offline = yes",       "lose bytes = one",     "lose bytes = both"};
        const std::string_view fault = FAULTS[Draw(random, FAULTS.size())];
        Settings(fault);
        return std::string(fault);
    }

    void FaultsOff() override { Settings(""); }

    std::string Corrupt(const ICloudSaveStoreAdapter&, std::mt19937_64&) override {
        return "cannot damage the stand-in's versions";
    }

    // An empty account means nobody is signed in, and then the device sees no saves.
    std::vector<CloudStoreVersion> SeenBy(const ICloudSaveStoreAdapter&,
                                          std::string_view account) const override {
        return account.empty() ? std::vector<CloudStoreVersion>() : OfAccount(account);
    }

    // Tells the simulation not to ask for competing versions here, which is why CompetingVersion
    // does nothing.
    bool TakesForeignVersions() const override { return false; }
    void CompetingVersion(ICloudSaveStoreAdapter&, const SharedBytes&, engine::UtcTime) override {}
    int HandlesStillHeld(const ICloudSaveStoreAdapter&) const override { return 0; }

private:
    // A commit over a stale opening always keeps both versions, as the platform's service does: one that
    // replaced the other would lose a save that no device could know of.
    void Settings(std::string_view lines) {
        // The given line comes first and the fixed ones follow. With "offline = yes" and workers
        // the file reads "offline = yes", "conflicting = yes", "answer on = worker"; answering on
        // frames leaves the last line empty. The atomic write keeps a store on another thread from
        // reading half a file.
        FileSystem::WriteAtomically(
            folder / "service.txt",
            fmt::format("{}\nconflicting = yes\n{}", lines, fromWorkers ? "answer on = worker" : ""));
    }

    const std::string document;
    const std::shared_ptr<ICloudSaveClock> clock;
    const engine::Path folder;
    const bool fromWorkers;
};

} // namespace

std::unique_ptr<SimulatedCloud> SimulatedCloud::Development(std::string document, std::mt19937_64& random,
                                                            std::shared_ptr<ICloudSaveClock> clock) {
    return std::make_unique<DevelopmentCloud>(std::move(document), random, std::move(clock));
}

// The seed only goes into the folder's name; this cloud's random choices come from the generator
// passed to Fault.
std::unique_ptr<SimulatedCloud> SimulatedCloud::StandIn(std::string document, std::uint64_t seed,
                                                        bool fromWorkers,
                                                        std::shared_ptr<ICloudSaveClock> clock) {
    return std::make_unique<StandInCloud>(std::move(document), seed, fromWorkers, std::move(clock));
}

} // namespace qeld::cloudsave
