#pragma once

#include "core/platform_kind.h"

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace qeld {

struct UnlockSO;

// What the research tree says about the keys that it names, on one platform.
class KeyIndex {
public:
    KeyIndex(std::span<const UnlockSO* const> unlocks, EPlatform platform);

    // Of several that grant the key, the one nearest to the root, and then the first in the table.
    const UnlockSO* GetUnlockOf(std::string_view key) const;

    // Whether every research that names the key is unwanted here. Case is ignored.
    bool IsKeyHidden(std::string_view key) const;
    // The same for the key behind a link of the documentation.
    bool IsLinkHidden(std::string_view link) const;

private:
    void FindHiddenKeys(std::span<const UnlockSO* const> unlocks);
    void FindGrants(std::span<const UnlockSO* const> unlocks);

    EPlatform platform;
    std::set<std::string, std::less<>> hiddenKeys; // In lower case.
    std::map<std::string, const UnlockSO*, std::less<>> unlockedIn;
};

// An entry of a research's `unlocks` without the digit that says which level brings it.
std::string_view WithoutLevel(std::string_view grantedKey);

} // namespace qeld
