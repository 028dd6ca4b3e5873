#include "content/catalogue/entity_so.h"

#include "content/level_factor.h"
#include "core/localization/localizer.h"
#include "engine/base/ranges.h"
#include "engine/base/text/format.h"
#include "script/values/operations/code_utilities.h"

#include <algorithm>

namespace qeld {
namespace {

// Heads a list of the grounds that a kind cannot be planted on. As a view it is compared by its length
// first, which settles most comparisons of a planting without looking at the letters.
constexpr std::string_view EXCLUSION_MARK = "all";

} // namespace

bool EntitySO::CanBePlacedOn(std::string_view ground) const {
    if (!canBePlanted || placeableOn.empty())
        return false;
    const bool isListed = engine::Contains(placeableOn, ground);
    return isListed != (placeableOn.front() == EXCLUSION_MARK);
}

std::string_view EntitySO::PriceResearch() const {
    return className == "Apple" ? "dinosaurs" : std::string_view(yieldUpgradeName);
}

ItemBlock EntitySO::Cost(int priceLevel) const {
    return cost.IsEmpty() ? ItemBlock() : cost * LevelFactor(priceLevel);
}

bool EntitySO::IsBamboo() const {
    return dropItemId == StringIds::BambooItemId;
}

std::u16string EntitySO::GetDescription() const {
    const std::u16string text = Localizer::Localize(description);
    if (meanGrowTime <= 0 || className == "Apple")
        return text;

    std::string grounds;
    for (const std::string& ground : placeableOn)
        grounds +=
            (grounds.empty() ? "`Grounds." : " or `Grounds.") + CodeUtilities::ToUpperSnake(ground) + "`";
    const auto seconds = [&](float deviation) {
        return CodeUtilities::FormatNumber(meanGrowTime * (1 + deviation));
    };
    return engine::Format(Localizer::Localize("plant_tooltip_template"), text,
                          seconds(-growTimeDeviationPercent), seconds(growTimeDeviationPercent),
                          Localizer::ApplyCodeTags(engine::ToUtf16(grounds)));
}

} // namespace qeld
