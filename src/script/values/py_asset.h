#pragma once

#include <string_view>

namespace qeld {

enum class AssetKind { Item, Entity, Ground, Hat, Unlock, Leaderboard };

// A record of the content catalogue, as scripts see it. A Value points at it without owning it,
// and it equals only itself.
class PyAsset {
public:
    virtual ~PyAsset() = default;

    virtual AssetKind Kind() const = 0;

    // The lower_snake name under which its bag holds it: "hay" prints as `Items.Hay`.
    virtual std::string_view ScriptName() const = 0;
};

// The base for a record type; it lets `value.As<ItemSO>()` find the type.
template <AssetKind Which>
class PyAssetOf : public PyAsset {
public:
    static constexpr AssetKind ASSET_KIND = Which;

    AssetKind Kind() const final { return Which; }
};

// "Items", "Entities" and so on.
std::string_view BagName(AssetKind kind);

} // namespace qeld
