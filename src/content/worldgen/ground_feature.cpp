/*
 * Loads the settings that features share from a catalogue row, and decides which places in the
 * loop admit them.
 */
#include "content/worldgen/ground_feature.h"

#include "content/worldgen/feature_row.h"

#include <algorithm>
#include <tuple>

namespace qeld {

GroundFeature::GroundFeature(FeatureRow& row) {
    row.Require("name", name);
    row.Read("enabled", enabled);
    row.Read("priority", priority);
    row.Read("chunkIndexWhitelist", chunkIndexWhitelist);
    row.Read("chunkIndexBlacklist", chunkIndexBlacklist);
    row.Read("onlyIncludeFirstChunkInGroundLoop", onlyIncludeFirstChunkInGroundLoop);
    row.Read("associatedUnlockForGroundLoop", associatedUnlockForGroundLoop);
    row.Read("associatedUnlockForJumpCommand", associatedUnlockForJumpCommand);
}

// A place on both lists is refused.
bool GroundFeature::AdmitsChunk(int loopedChunkIndex) const {
    const bool whitelisted =
        chunkIndexWhitelist.empty() || std::ranges::count(chunkIndexWhitelist, loopedChunkIndex) > 0;
    return whitelisted && std::ranges::count(chunkIndexBlacklist, loopedChunkIndex) == 0;
}

// Places count from 0: a whitelist of 7 and 3 needs 8 chunks. The flag takes the entry listed
// first, not the smallest, so 3 and 7 would then need 4.
int GroundFeature::LoopSizeNeeded() const {
    if (chunkIndexWhitelist.empty())
        return 0;
    return 1 + (onlyIncludeFirstChunkInGroundLoop ? chunkIndexWhitelist.front()
                                                  : std::ranges::max(chunkIndexWhitelist));
}

// Comparing with `>` puts both keys in descending order.
bool GroundFeature::RunsBefore(const GroundFeature* one, const GroundFeature* two) {
    return std::tie(one->priority, one->name) > std::tie(two->priority, two->name);
}

} // namespace qeld
