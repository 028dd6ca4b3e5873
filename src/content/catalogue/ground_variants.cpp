/*
 * Builds the altered grounds from the catalogue: a mushroom ground for each pair of stratum and
 * type, soot grounds that differ in their decoration, and two made from the treasure path. They
 * are copies, so the loaded originals stay as they were.
 */
#include "content/catalogue/ground_variants.h"

#include "content/catalogue/resource_manager.h"
#include "core/design_constants.h"

namespace qeld {
namespace {

MushroomGroundSO MakeMushroom(std::size_t stratum, std::size_t type) {
    const GroundSO& base = *ResourceManager::GetGround("mushroom");
    MushroomGroundSO variant;
    static_cast<GroundSO&>(variant) = base;
    variant.mushroomType = static_cast<int>(type);
    variant.mushroomStratumIndex = static_cast<int>(stratum);
    // The remainder lets a short list repeat: with 4 decorations, type 5 takes number 1. The list
    // must not be empty.
    variant.decorations = {base.decorations[type % base.decorations.size()]};
    if (const auto& colors = DesignConstants::Inst()->colors.mushroomColors; !colors.empty())
        variant.colorGradient.keys = {{0, colors[type % colors.size()]}};
    return variant;
}

} // namespace

GroundVariants::GroundVariants()
    : oreDud(*ResourceManager::GetGround("dynamite")),
      groundCleared(*ResourceManager::GetGround("treasure_path")),
      groundBroken(groundCleared) {
    for (std::size_t stratum = 0; stratum < MAX_ACTIVE_STRATA; ++stratum) {
        for (std::size_t type = 0; type < MAX_MUSHROOM_TYPES; ++type)
            mushrooms[stratum][type] = MakeMushroom(stratum, type);
    }

    const GroundSO& soot = *ResourceManager::GetGround("soot");
    for (std::size_t i = 0; i < COUNTER_COUNT; ++i) {
        counterGrounds[i] = soot;
        // Soot needs at least COUNTER_COUNT decorations, one for each counter.
        counterGrounds[i].decorations = {soot.decorations[i]};
    }

    groundCleared.decorations.clear();
    // groundBroken was copied in the initialiser list, before the clear above, so it still has its
    // decorations. It needs two.
    groundBroken.decorations[0] = groundBroken.decorations[1];
}

} // namespace qeld
