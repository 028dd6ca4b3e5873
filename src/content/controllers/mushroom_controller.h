#pragma once

#include "content/catalogue/ground_variants.h"
#include "content/controllers/grid_controller.h"

#include <array>
#include <optional>
#include <span>

namespace qeld {

// Strata of coloured blocks: one that is pushed onto another of its colour pops, and so does the other.
//
// Each stratum has its own variants of the mushroom ground, so a block still tells where it came from
// however far it has been pushed.
class MushroomController : public GridController {
public:
    using GridController::GridController;

    void ClearGrid() override { strata = {}; }
    void OnChunksAddedOrRemoved(int startDepth, int endDepth) override;
    // A block's colour.
    Value Measure(engine::Vec3i pos) override;
    ItemBlock GetHoveredTooltip(std::u16string& text) const override;
    bool OnAfterPush(engine::Vec3i from, engine::Vec3i to) override;

    // Registers a new stratum, with `maxDepth` just below it, and answers its ground of each colour.
    std::span<const MushroomGroundSO> GetNextStrataGrounds(int minDepth, int maxDepth);

private:
    struct Stratum {
        int minDepth;
        int maxDepth;
        std::optional<int> totalMushrooms; // None until its chunk is stored.
        int matchedMushrooms = 0;
    };

    ItemBlock GetYieldForMushroom() const;
    int CountMushrooms(const Stratum& stratum) const;
    void ShowMatch(engine::Vec3i from, engine::Vec3i to) const;
    void CountMatch(const MushroomGroundSO& upper, const MushroomGroundSO& lower);

    std::array<std::optional<Stratum>, GroundVariants::MAX_ACTIVE_STRATA> strata;
    std::size_t nextStrataIndex = 0;
};

} // namespace qeld
