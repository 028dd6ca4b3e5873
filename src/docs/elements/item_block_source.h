#pragma once

// The item counts that a page shows with {{itemblock KIND}}:
//
//   stats_sum, stats_best       the harvest of the last minute, and of the best one
//   cost object NAME            what planting it costs
//   cost unlock NAME            what the research's next level costs
//   tooltip, tooltip_ground     those that the tooltip carries

#include "core/item_block.h"
#include "workspace/hud/inventory/item_ui.h"

#include <functional>

namespace qeld {

class MainSim;

using ItemCounts = std::function<ItemBlock()>;

// A block of another kind, or one that names nothing known, has no items; so do costs without a farm.
ItemCounts ItemBlockSource(std::u16string_view block, std::function<const TooltipInfo*()> shownTooltip,
                           const MainSim* farm);

// Makes the node rows of icons and numbers that follow the source. The items' tooltips speak of `farm`, the
// player's; without it they have none.
void AddItemCounts(engine::Node node, ItemCounts source, const MainSim* farm,
                   ItemLook look = ItemLook::Inline);

} // namespace qeld
