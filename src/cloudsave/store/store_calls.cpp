/*
 * Runs each fetch and commit of a player's document through UnderDeadlineAsync, with one deadline
 * length chosen at construction. A fetch tries the player's own name and may fall back to the
 * plain document name, recording which one answered in Fetched. The caller must pass that flag and
 * the fetched versions on to the commit, which derives from them what the store is told was last
 * seen and resolved.
 */
#include "cloudsave/store/store_calls.h"

#include "cloudsave/records/payload_hash.h"
#include "cloudsave/store/store_deadline.h"

namespace qeld::cloudsave {

// The parameter is moved from first, so the deadline is computed from this->store, which works
// because that member is declared before storeCallSeconds.
CloudSaveStoreCalls::CloudSaveStoreCalls(std::shared_ptr<ICloudSaveStoreAdapter> store,
                                         std::string documentName, std::optional<double> timeoutOverride)
    : store(store ? std::move(store) : throw ArgumentError::Missing("store")),
      documentName(std::move(documentName)),
      storeCallSeconds(StoreCallSecondsFor(*this->store, timeoutOverride)) {}

double CloudSaveStoreCalls::StoreCallSecondsFor(const ICloudSaveStoreAdapter& store,
                                                std::optional<double> timeoutOverride) {
    const std::optional<double> own = store.CallSeconds();
    // With an override of 5, a store whose own deadline is 20 gets 5, while a store without one
    // still gets 10.
    return own ? timeoutOverride.value_or(*own) : DEFAULT_STORE_CALL_SECONDS;
}

std::string CloudSaveStoreCalls::StoreNameOf(const std::string& playerKey) const {
    return store->PlayersShareOneCloud() ? players::SavedGameName(documentName, playerKey) : documentName;
}

engine::Task<std::vector<CloudStoreVersion>>
CloudSaveStoreCalls::FetchUnder(std::string name, std::shared_ptr<SetAsideByOneCall> setAside,
                                engine::CancellationToken token) {
    co_return co_await UnderDeadlineAsync<std::vector<CloudStoreVersion>>(
        [store = store, name, setAside](engine::CancellationToken abandon) {
            return store->FetchAsync(name, setAside, abandon);
        },
        storeCallSeconds, token)
        .Forwarding();
}

engine::Task<CloudSaveStoreCalls::Fetched>
CloudSaveStoreCalls::FetchAsync(std::string playerKey, std::shared_ptr<SetAsideByOneCall> setAside,
                                bool plainSaveClaimed, engine::CancellationToken token) {
    const std::string name = StoreNameOf(playerKey);
    std::vector<CloudStoreVersion> versions = co_await FetchUnder(name, setAside, token).Forwarding();
    // When both names are equal, a second fetch would only ask for the same document again.
    if (!versions.empty() || plainSaveClaimed || name == documentName)
        co_return Fetched{std::move(versions), false};
    // This second call starts a fresh deadline, so with 10 s per call a whole fetch can take about
    // 20 s.
    std::vector<CloudStoreVersion> plain = co_await FetchUnder(documentName, setAside, token).Forwarding();
    if (!plain.empty())
        co_return Fetched{std::move(plain), true};
    co_return Fetched{std::move(versions), false};
}

engine::Task<> CloudSaveStoreCalls::CommitAsync(
    std::string playerKey, SharedBytes bytes, CloudStoreWriteMetadata metadata,
    std::vector<CloudStoreVersion> fetched, std::optional<std::vector<CloudStoreVersion>> resolving,
    bool fromThePlainName, std::shared_ptr<SetAsideByOneCall> setAside, engine::CancellationToken token) {
    std::optional<CloudStoreVersion> lastSeen;
    // The fetched versions belong to the plain name but the commit goes to the player's name, so
    // neither they nor the resolved ones may be presented as that document's history; lastSeen
    // stays empty.
    if (fromThePlainName)
        resolving.reset();
    else if (!fetched.empty())
        lastSeen = fetched.front();
    co_await UnderDeadlineAsync<void>(
        [store = store, name = StoreNameOf(playerKey), bytes, metadata, resolving, lastSeen,
         setAside](engine::CancellationToken abandon) {
            return store->CommitAsync(name, bytes, metadata, resolving, lastSeen, setAside, abandon);
        },
        storeCallSeconds, token)
        .Forwarding();
}

} // namespace qeld::cloudsave
