/*
 * Holds one catalogue for the whole process and one key index for the current platform, both made
 * on first use. Record lookups go through Tables(), and the ground variants are built from the
 * same records. Questions about research keys go through the index, which is dropped when the
 * platform is set or the cache is invalidated, and rebuilt at the next question.
 */
#include "content/catalogue/resource_manager.h"

#include "content/catalogue/catalogue.h"
#include "content/catalogue/ground_variants.h"
#include "content/catalogue/key_index.h"
#include "sim/builtins/farm_language.h"

#include <fmt/core.h>

#include <mutex>
#include <stdexcept>

namespace qeld {
namespace {

// Never destroyed: a simulation's thread may still be reading it while the process ends. From the
// catalogue on, programs speak the farm's language.
const Catalogue& Tables() {
    // The language is installed before any table is read. Other threads wait here until the first
    // has finished, and if loading throws, the next call tries again. Nothing in the lambda may
    // call Tables() itself, as a static must not be entered again during its own initialisation.
    static const auto* const catalogue = [] {
        FarmLanguage::Install();
        return new Catalogue([](std::string_view table) {
            return engine::JsonView::LoadAsset(fmt::format("Content/{}.json", table));
        });
    }();
    return *catalogue;
}

// The index of the current platform, built when it is first asked for.
class SharedKeyIndex {
public:
    // The caller shares ownership, so an index in use outlives an Invalidate on another thread.
    // Building happens under the lock, so threads that ask meanwhile wait and then get the same
    // index.
    std::shared_ptr<const KeyIndex> Get() {
        const std::scoped_lock lock(mutex);
        if (!index)
            index = std::make_shared<KeyIndex>(Tables().unlocks.All(), platform);
        return index;
    }

    void Invalidate(std::optional<EPlatform> newPlatform) {
        const std::scoped_lock lock(mutex);
        // Without a new platform the old one stays, and only the index goes.
        platform = newPlatform.value_or(platform);
        index.reset();
    }

private:
    std::mutex mutex;
    EPlatform platform = EPlatform::Unknown;
    std::shared_ptr<const KeyIndex> index;
};

SharedKeyIndex keys;

} // namespace

void ResourceManager::LoadAll() {
    // Called only for its effect: the first call loads the tables.
    Tables();
}

const EntitySO* ResourceManager::GetEntity(std::string_view name) {
    return Tables().entities.Find(name);
}

const GroundSO* ResourceManager::GetGround(std::string_view name) {
    return Tables().grounds.Find(name);
}

const HatSO* ResourceManager::GetHat(std::string_view name) {
    return Tables().hats.Find(name);
}

const LeaderboardSO* ResourceManager::GetLeaderboard(std::string_view name) {
    return Tables().leaderboards.Find(name);
}

const UnlockSO* ResourceManager::GetUnlock(std::string_view name) {
    return Tables().unlocks.Find(name);
}

const GroundFeature* ResourceManager::GetGroundFeature(std::string_view name) {
    const GroundFeature* feature = Tables().features.Find(name);
    if (!feature)
        throw std::out_of_range(fmt::format("There is no ground feature named '{}'", name));
    return feature;
}

const ItemSO* ResourceManager::GetItem(int itemId) {
    // An id is also the position in the list, so with 30 items the valid ids are 0 to 29.
    if (itemId < 0 || itemId >= std::ssize(GetAllItems()))
        throw std::out_of_range(fmt::format("There is no item with the id {}", itemId));
    return GetAllItems()[static_cast<std::size_t>(itemId)];
}

const DroneSO& ResourceManager::GetDrone() {
    return Tables().drone;
}

const GroundVariants& ResourceManager::GetGroundVariants() {
    // The constructor looks its grounds up by name and dereferences them unchecked, so the
    // catalogue must hold each one. The set is not deleted, which keeps pointers into it valid.
    static const auto* const variants = new GroundVariants();
    return *variants;
}

std::span<const ItemSO* const> ResourceManager::GetAllItems() {
    return Tables().items.All();
}

std::span<const EntitySO* const> ResourceManager::GetAllEntitites() {
    return Tables().entities.All();
}

std::span<const GroundSO* const> ResourceManager::GetAllGrounds() {
    return Tables().grounds.All();
}

std::span<const HatSO* const> ResourceManager::GetAllHats() {
    return Tables().hats.All();
}

std::span<const LeaderboardSO* const> ResourceManager::GetAllLeaderboards() {
    return Tables().leaderboards.All();
}

std::span<const UnlockSO* const> ResourceManager::GetAllUnlocks() {
    return Tables().unlocks.All();
}

std::span<const GroundFeature* const> ResourceManager::GetAllGroundFeatures() {
    return Tables().features.All();
}

const UnlockSO* ResourceManager::GetUnlockOf(std::string_view name) {
    // The answer points to a catalogue record, not into the index, so it stays valid after the
    // index is dropped.
    return keys.Get()->GetUnlockOf(name);
}

void ResourceManager::InvalidateUnlockCache() {
    keys.Invalidate(std::nullopt);
}

void ResourceManager::SetPlatform(EPlatform platform) {
    keys.Invalidate(platform);
}

bool ResourceManager::IsKeyHiddenOnPlatform(std::string_view key) {
    return keys.Get()->IsKeyHidden(key);
}

bool ResourceManager::IsLinkHiddenOnPlatform(std::string_view link) {
    return keys.Get()->IsLinkHidden(link);
}

} // namespace qeld
