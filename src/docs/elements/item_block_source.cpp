/*
 * Turns the text of an item block into a function that yields item counts, and builds the row of
 * icons that reads it. ItemBlockSource picks the function by the block's words, and AddItemCounts
 * hands such a function to an Inventory. The functions keep plain pointers to the farm, so the
 * farm must outlive them.
 */
#include "docs/elements/item_block_source.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/resource_manager.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"
#include "ui/widgets/tooltip_info.h"
#include "workspace/hud/inventory/inventory.h"
#include "workspace/layout/flow_layout_group.h"

namespace qeld {
namespace {

constexpr float ROW_SPACING = 30;

ItemBlock NoItems() {
    return {};
}

ItemCounts LastMinute(const MainSim* farm) {
    return [farm] {
        // A second farm has a clock of its own, which says nothing about the player's harvests.
        if (farm && !farm->IsSimulating())
            Achievements::UpdateSum(farm->GetCurrentTime());
        // While the farm is simulating, or without a farm, the sum is returned as it stands.
        return Achievements::GetSum();
    };
}

ItemCounts CostSource(std::string_view subject, std::string_view name, const MainSim* farm) {
    if (const EntitySO* entity = ResourceManager::GetEntity(name); farm && entity && subject == "object") {
        // An object's cost is worked out once, here, from the unlock count of its price research.
        // A later unlock shows only in a source made after it.
        return [cost = entity->Cost(farm->NumUnlocked(entity->PriceResearch()))] { return cost; };
    }
    // Unlike an object's, this cost is asked for at each call, so it follows the research as it
    // rises.
    if (const UnlockSO* unlock = ResourceManager::GetUnlock(name); farm && unlock && subject == "unlock")
        return [farm, unlock] { return farm->GetUnlockCost(*unlock); };
    return NoItems;
}

// The member pointer chooses which of the tooltip's two blocks to read, so both tooltip kinds
// share this code.
ItemCounts TooltipSource(std::function<const TooltipInfo*()> shownTooltip, ItemBlock TooltipInfo::* counts) {
    return [shownTooltip = std::move(shownTooltip), counts] {
        // The tooltip is looked up anew at each call. No function or no shown tooltip gives an
        // empty block.
        const TooltipInfo* info = shownTooltip ? shownTooltip() : nullptr;
        return info ? info->*counts : ItemBlock();
    };
}

} // namespace

ItemCounts ItemBlockSource(std::u16string_view block, std::function<const TooltipInfo*()> shownTooltip,
                           const MainSim* farm) {
    // The words are views into this string, so it must stay alive while they are used. No returned
    // source keeps one of them.
    const std::string text = engine::ToUtf8(block);
    const std::vector<std::string_view> words = engine::Split(text, " ");
    // A missing word reads as empty. "itemblock cost object" thus asks for an object with an empty
    // name instead of reading past the end.
    const auto word = [&](std::size_t index) { return index < words.size() ? words[index] : ""; };

    const std::string_view kind = word(1);
    if (kind == "stats_sum")
        return LastMinute(farm);
    if (kind == "stats_best")
        return Achievements::GetBest;
    if (kind == "cost")
        return CostSource(word(2), word(3), farm);
    if (kind == "tooltip")
        return TooltipSource(std::move(shownTooltip), &TooltipInfo::itemBlock);
    if (kind == "tooltip_ground")
        return TooltipSource(std::move(shownTooltip), &TooltipInfo::groundItemBlock);
    return NoItems;
}

void AddItemCounts(engine::Node node, ItemCounts source, const MainSim* farm, ItemLook look) {
    node.Row({.spacing = style::GAP});
    FlowLayoutGroup::ReplaceHorizontalLayout(node.GetObject(), ROW_SPACING);
    Inventory& inventory = node.Add<Inventory>(node.GetRect(), look);
    inventory.farm = farm;
    inventory.SetUp(std::move(source));
}

} // namespace qeld
