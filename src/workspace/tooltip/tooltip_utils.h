#pragma once

#include "ui/widgets/tooltip_info.h"

#include <string_view>

namespace qeld {
class MainSim;
}

// The tooltips of words in a program and of the things in the catalogue, worded for the player's farm as
// it is now, which the caller hands in. Each is none when its name has no tooltip. They come without delay or
// position: that is up to whoever shows them. Main thread only.
namespace qeld::TooltipUtils {

// "Items.Hay" is that item. Any other word is tried as a keyword or builtin, an item, an entity, a research
// and last as a function of one of the player's files; of a dotted word only the last part counts.
std::optional<TooltipInfo> GetWordTooltip(const MainSim& farm, std::u16string_view word);

// These three are none until the farm has researched the name.
std::optional<TooltipInfo> KeywordTooltip(const MainSim& farm, std::string_view word);
std::optional<TooltipInfo> FarmObjectTooltip(const MainSim& farm, std::string_view objectName);
std::optional<TooltipInfo> GroundTooltip(const MainSim& farm, std::string_view objectName);

std::optional<TooltipInfo> ItemTooltip(const MainSim& farm, std::string_view itemName);
std::optional<TooltipInfo> UnlockTooltip(const MainSim& farm, std::string_view unlockName);
std::optional<TooltipInfo> HatTooltip(std::string_view hatName);
std::optional<TooltipInfo> LeaderboardTooltip(std::string_view lbName);

// The keyword's own page, or else that of the research that brings it; empty when none does.
std::string GetKeywordDocsPage(std::string_view keyword);

} // namespace qeld::TooltipUtils
