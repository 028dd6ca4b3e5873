/*
 * Works out from the research records which research grants a key and which keys are hidden on one
 * platform. The constructor must find the hidden keys first, because the walk for the grants skips
 * hidden research and so does not go on to its children. The queries afterwards only read the two
 * results.
 */
#include "content/catalogue/key_index.h"

#include "content/catalogue/unlock_so.h"
#include "engine/base/text/unicode.h"

#include <algorithm>
#include <array>
#include <queue>

namespace qeld {
namespace {

constexpr std::array<std::string_view, 6> CONTENT_LINK_PREFIXES{"functions/", "unlocks/", "items/",
                                                                "objects/",   "grounds/", "docs/unlocks/"};
constexpr std::array<std::string_view, 2> DESKTOP_ONLY_DOCS{"docs/external_editor.md", "docs/backup.md"};
constexpr std::string_view PAGE_EXTENSION = ".md";

} // namespace

std::string_view WithoutLevel(std::string_view grantedKey) {
    // Only one digit is taken off, and only when something follows it: "2hay" becomes "hay", but
    // "2" stays whole.
    const bool hasLevel = grantedKey.size() > 1 && grantedKey[0] >= '0' && grantedKey[0] <= '9';
    return grantedKey.substr(hasLevel ? 1 : 0);
}

KeyIndex::KeyIndex(std::span<const UnlockSO* const> unlocks, EPlatform platform) : platform(platform) {
    FindHiddenKeys(unlocks);
    FindGrants(unlocks);
}

void KeyIndex::FindHiddenKeys(std::span<const UnlockSO* const> unlocks) {
    std::set<std::string> shownKeys;
    for (const UnlockSO* research : unlocks) {
        const bool unwanted = std::ranges::count(research->unwantedPlatforms, platform) > 0;
        std::vector<std::string> keys = research->unlocks;
        keys.insert(keys.end(), {research->unlockName, research->docs});
        for (const std::string& key : keys) {
            if (unwanted)
                hiddenKeys.insert(engine::ToLower(key));
            else
                shownKeys.insert(engine::ToLower(key));
        }
    }
    // This has to wait until all research has been seen, since a later entry may still show a key
    // that an earlier one hid. Empty keys come from fields left blank, such as `docs`.
    std::erase_if(hiddenKeys, [&](const std::string& key) { return key.empty() || shownKeys.contains(key); });
}

void KeyIndex::FindGrants(std::span<const UnlockSO* const> unlocks) {
    std::queue<const UnlockSO*> pending;
    const auto queueChildrenOf = [&](std::string_view parent) {
        for (const UnlockSO* research : unlocks) {
            if (research->parentUnlock == parent && !IsKeyHidden(research->unlockName))
                pending.push(research);
        }
    };
    // Goes through the tree breadth first, starting with the entries that have no parent. As
    // emplace keeps an existing entry, a key granted at depths 1 and 3 stays with the research at
    // depth 1.
    for (queueChildrenOf(""); !pending.empty(); pending.pop()) {
        const UnlockSO* research = pending.front();
        unlockedIn.emplace(research->unlockName, research);
        for (const std::string& key : research->unlocks) {
            unlockedIn.emplace(key, research);
            // "2hay" can thus be found as "2hay" and as "hay". For a key without a digit this
            // second emplace changes nothing.
            unlockedIn.emplace(WithoutLevel(key), research);
        }
        queueChildrenOf(research->unlockName);
    }
}

const UnlockSO* KeyIndex::GetUnlockOf(std::string_view key) const {
    // Case matters here, unlike in IsKeyHidden.
    const auto found = unlockedIn.find(key);
    return found == unlockedIn.end() ? nullptr : found->second;
}

bool KeyIndex::IsKeyHidden(std::string_view key) const {
    return !hiddenKeys.empty() && hiddenKeys.contains(engine::ToLower(key));
}

bool KeyIndex::IsLinkHidden(std::string_view link) const {
    if (std::ranges::count(DESKTOP_ONLY_DOCS, engine::ToLower(link)) > 0)
        return platform == EPlatform::Android || platform == EPlatform::IPhonePlayer;
    // The whole link comes first, because the `docs` of a research is itself among the keys.
    if (IsKeyHidden(link))
        return true;
    const auto prefix =
        std::ranges::find_if(CONTENT_LINK_PREFIXES, [&](auto start) { return link.starts_with(start); });
    if (prefix == CONTENT_LINK_PREFIXES.end())
        return false;
    // "unlocks/hay.md" is looked up as "hay". The prefix and extension must match in case, the key
    // need not.
    link.remove_prefix(prefix->size());
    if (link.ends_with(PAGE_EXTENSION))
        link.remove_suffix(PAGE_EXTENSION.size());
    return IsKeyHidden(link);
}

} // namespace qeld
