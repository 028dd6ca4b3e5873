#pragma once

#include "core/bounding_box_int.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld {

class FeatureContext;
class FeatureRow;

// One step of world generation: it writes blocks into a new chunk and reports the boxes that it took.
//
// Features are records of the catalogue, shared by the farms of all threads, so they keep no state
// between calls. The order of their random draws is part of what a seed means.
class GroundFeature {
public:
    using Boxes = std::vector<BoundingBoxInt>;

    explicit GroundFeature(FeatureRow& row);
    virtual ~GroundFeature() = default;

    virtual float GetProbability(const FeatureContext& /*context*/) const { return 1; }

    // None when it found no place and wrote nothing.
    virtual std::optional<Boxes> Generate(FeatureContext& context) const = 0;

    // Whether its lists allow that place in the ground loop.
    bool AdmitsChunk(int loopedChunkIndex) const;
    // The chunks that the loop needs in order to hold this feature.
    int LoopSizeNeeded() const;

    // The higher priority first, and then the name that is later in the alphabet.
    static bool RunsBefore(const GroundFeature* one, const GroundFeature* two);

    std::string name;
    bool enabled = true;
    int priority = 0;
    std::vector<int> chunkIndexWhitelist; // Empty for everywhere.
    std::vector<int> chunkIndexBlacklist;
    bool onlyIncludeFirstChunkInGroundLoop = false; // Its other places do not lengthen the loop.
    std::string associatedUnlockForGroundLoop;      // The research that it needs, if any.
    std::string associatedUnlockForJumpCommand;     // The research by which `jump` finds it, if any.

protected:
    GroundFeature(std::string name, int priority) : name(std::move(name)), priority(priority) {}
};

// Whether a feature is of one of these classes.
template <class... Classes>
bool IsAnyOf(const GroundFeature& feature) {
    return (... || (dynamic_cast<const Classes*>(&feature) != nullptr));
}

template <class... Classes>
bool IsNoneOf(const GroundFeature& feature) {
    return !IsAnyOf<Classes...>(feature);
}

} // namespace qeld
