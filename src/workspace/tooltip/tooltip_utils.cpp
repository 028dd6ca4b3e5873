/*
 * Builds the markdown and the documentation page of tooltips for words in code, items, farm
 * objects, grounds, research, hats and leaderboards. GetWordTooltip splits a word and tries
 * lookups from two tables, which share one signature so that they can be listed there; the lookups
 * can also be called directly. A lookup answers nullopt when it has nothing to show, and that is
 * what lets the search move on to the next. The texts come from the localizer and the figures from
 * the farm, which is only read.
 */
#include "workspace/tooltip/tooltip_utils.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/helper.h"
#include "core/localization/localizer.h"
#include "core/string_ids.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"
#include "script/builtins/builtin_functions.h"
#include "script/code_file.h"
#include "script/values/operations/code_utilities.h"
#include "sim/runners/main_sim.h"

#include <cmath>

namespace qeld::TooltipUtils {
namespace {

using engine::Format;

using Lookup = std::optional<TooltipInfo> (*)(const MainSim& farm, std::string_view name);

// The prefix must match in exact letter case. The lambdas drop the farm, which hats and
// leaderboards do not need.
constexpr std::pair<std::string_view, Lookup> NAMESPACES[] = {
    {"Entities", FarmObjectTooltip},
    {"Grounds", GroundTooltip},
    {"Items", ItemTooltip},
    {"Unlocks", UnlockTooltip},
    {"Hats", [](const MainSim&, std::string_view name) { return HatTooltip(name); }},
    {"Leaderboards", [](const MainSim&, std::string_view name) { return LeaderboardTooltip(name); }},
};
// The order is the priority: a word that is both a keyword and an item gets the keyword's tooltip.
constexpr Lookup BARE_WORDS[] = {KeywordTooltip, ItemTooltip, FarmObjectTooltip, UnlockTooltip};

constexpr std::u16string_view ABOVE_MAXIMUM =
    u"Upgrade level is above the maximum. Stats and Achievements are disabled while this is the case. "
    u"Click to reset to the max level.";

constexpr float BASE_PERCENT = 100;
constexpr float BASE_RATE_PER_SECOND = 0.1f;

TooltipInfo Titled(std::u16string_view title, const std::u16string& body, std::string docs) {
    return {.text = Format(u"## {0}\n{1}", title, body), .docs = std::move(docs)};
}

TooltipInfo TitledByName(std::string_view name, const std::u16string& body, std::string docs) {
    return Titled(engine::ToUtf16(CodeUtilities::ToUpperSnake(name)), body, std::move(docs));
}

template <class... Args>
std::u16string Paragraph(std::string_view templateKey, const Args&... args) {
    // The blank line in front makes it a markdown paragraph of its own, so callers can append it
    // straight to a body.
    return u"\n\n" + Format(Localizer::Localize(templateKey), args...);
}

std::optional<TooltipInfo> UserFunctionTooltip(const MainSim& farm, std::u16string_view name) {
    // The loop does not stop at a match, so when several files define the name, the last one's
    // signature is shown.
    std::optional<TooltipInfo> found;
    for (const std::shared_ptr<CodeFile>& file : farm.codeFiles->All()) {
        // Holding the shared pointer keeps the table alive while the iterator into it is used.
        const std::shared_ptr<const ParsedFunctions> functions = file->LastParse().parsedFunctions;
        if (const auto function = functions->find(name); function != functions->end())
            found = TooltipInfo{.text = Localizer::CodeSpan(function->second.signature)};
    }
    return found;
}

// What a research gives at `level`; empty when it has no figure to show.
std::u16string LevelValue(const MainSim& farm, const UnlockSO& unlock, int level, bool isCurrent) {
    const float start = unlock.additivePercentStart;
    const float factor = unlock.additivePercentFactor;
    // Level 1 is the starting point, with no upgrades. At level 3 there are 2: a percentage with
    // start 0 and factor 2 gives 2² * 100 = 400%, a rate gives 2² * 0.1 = 0.4/s, and a plain
    // additive with start 10 and factor 5 gives 20.
    const auto upgrades = static_cast<float>(level - 1);
    switch (unlock.multiUnlockDescrMode) {
    case MultiUnlockDescrMode::AdditivePercent:
        return Format(u"{0}%", std::pow(factor, upgrades) * (start + BASE_PERCENT));
    case MultiUnlockDescrMode::GridSize: {
        // The current level shows the size that the farm really has; the next one can only be
        // computed from its level.
        const engine::Vec2i size =
            isCurrent ? farm.GetWorldSize() : engine::Vec2i(Helper::WorldSizeScale(level));
        return Format(u"{0}x{1}", size.x, size.y);
    }
    case MultiUnlockDescrMode::Megafarm: return Format(u"{0}", Helper::NumDrones(level));
    case MultiUnlockDescrMode::Per10Seconds:
        return Format(u"{0}/s", std::exp2(upgrades) * BASE_RATE_PER_SECOND);
    case MultiUnlockDescrMode::Additive: return Format(u"{0}", factor * upgrades + start);
    case MultiUnlockDescrMode::None: break;
    }
    return {};
}

std::u16string UnlockEffect(const MainSim& farm, const UnlockSO& unlock, int level) {
    // Comes first so that a level beyond the maximum shows the warning whatever kind of research
    // it is.
    if (level > unlock.maxUnlockLevel)
        return std::u16string(ABOVE_MAXIMUM);
    // Research with a single level, or not yet bought, has no figure to compare and shows its
    // plain description.
    if (!unlock.IsMultiUnlock() || level < 1)
        return Localizer::Localize(unlock.description);

    std::u16string text = Localizer::Localize(unlock.multiUnlockDescr);
    const std::u16string current = LevelValue(farm, unlock, level, true);
    if (current.empty())
        return text;
    text += u"\n" + current;
    // With a maximum of 5, level 2 shows its figure and that of level 3, while level 5 shows its
    // own alone.
    return level < unlock.maxUnlockLevel ? text + u" => " + LevelValue(farm, unlock, level + 1, false) : text;
}

// What stands between the player and the next level: another research, or else its price.
std::u16string UnlockCondition(const MainSim& farm, const UnlockSO& unlock) {
    const AdditionalUnlockRequirement& needed = unlock.additionalUnlockRequirement;
    // An empty name means that no other research is required. If level 3 is needed and the farm
    // has 2, only the requirement is shown and the price is left out.
    if (!needed.unlockName.empty() && farm.NumUnlocked(needed.unlockName) < needed.level) {
        return Paragraph("unlock_tooltip_template_additional_requirement",
                         Localizer::Localize(needed.unlockName), needed.level);
    }
    if (farm.GetUnlockCost(unlock).IsEmpty())
        return {};
    return Paragraph("unlock_tooltip_template_cost", unlock.unlockName);
}

} // namespace

std::optional<TooltipInfo> GetWordTooltip(const MainSim& farm, std::u16string_view word) {
    std::string name = engine::ToUtf8(word);
    if (const size_t firstDot = name.find('.'); firstDot != std::string::npos) {
        const std::string prefix = name.substr(0, firstDot);
        // The prefix ends at the first dot and the name starts after the last: `Items.Hay` becomes
        // `Items` and `hay`. A word without a dot keeps its letter case.
        name = engine::ToLower(name.substr(name.rfind('.') + 1));
        for (const auto& [space, lookup] : NAMESPACES) {
            if (space == prefix)
                return lookup(farm, name);
        }
    }
    for (const Lookup lookup : BARE_WORDS) {
        if (std::optional<TooltipInfo> info = lookup(farm, name))
            return info;
    }
    // The player's names keep their letter case: `tools.plantRow` is `plantRow`.
    return UserFunctionTooltip(farm, word.substr(word.rfind(u'.') + 1));
}

std::optional<TooltipInfo> KeywordTooltip(const MainSim& farm, std::string_view word) {
    if (!farm.IsUnlocked(word))
        return std::nullopt;
    const std::string key = "code_tooltip_" + std::string(word);
    const std::u16string description = Localizer::Localize(key);
    // Getting the key itself back is taken to mean that there is no text for this word, so other
    // lookups get their turn.
    if (description == engine::ToUtf16(key))
        return std::nullopt;

    const bool isBuiltin = BuiltinFunctions::Find(engine::ToUtf16(word)) != nullptr;
    return Titled(Format(u"`{0}`", word), description,
                  isBuiltin ? "functions/" + std::string(word) : GetKeywordDocsPage(word));
}

std::string GetKeywordDocsPage(std::string_view keyword) {
    const UnlockSO* unlock = ResourceManager::GetUnlockOf(keyword);
    if (!unlock)
        return {};
    const std::string ownPage = "docs/scripting/" + std::string(keyword);
    // The keyword's own page is used only if it loads with some content; otherwise the page of the
    // research that unlocks it serves.
    return Localizer::LoadDoc(ownPage).empty() ? unlock->docs : ownPage;
}

std::optional<TooltipInfo> ItemTooltip(const MainSim& farm, std::string_view itemName) {
    // Lower-casing here lets a bare word match in any letter case, since GetWordTooltip lowers
    // only dotted names. A negative id means that there is no such item.
    const int itemId = StringIds::GetItemId(engine::ToLower(itemName));
    if (itemId < 0)
        return std::nullopt;
    const ItemSO& item = *ResourceManager::GetItem(itemId);
    const std::u16string amount = u"`" + CodeUtilities::FormatNumber(farm.GetNumItem(itemId)) + u"`";
    return TitledByName(
        item.itemName,
        Localizer::Localize(item.description) + Paragraph("item_tooltip_template_amount", amount), item.docs);
}

std::optional<TooltipInfo> FarmObjectTooltip(const MainSim& farm, std::string_view objectName) {
    const EntitySO* entity = ResourceManager::GetEntity(objectName);
    // A locked object is treated like an unknown one, so its tooltip does not give it away before
    // the player has it.
    if (!entity || !farm.IsUnlocked(objectName))
        return std::nullopt;
    std::u16string body = entity->GetDescription();
    if (!entity->cost.IsEmpty())
        body += Paragraph("object_tooltip_template_cost", entity->objectName);
    return TitledByName(entity->objectName, body, entity->docs);
}

std::optional<TooltipInfo> GroundTooltip(const MainSim& farm, std::string_view objectName) {
    const GroundSO* ground = ResourceManager::GetGround(objectName);
    if (!ground || !farm.IsUnlocked(objectName))
        return std::nullopt;
    return TitledByName(ground->objectName, ground->GetDescription(), ground->docs);
}

std::optional<TooltipInfo> UnlockTooltip(const MainSim& farm, std::string_view unlockName) {
    const UnlockSO* unlock = ResourceManager::GetUnlock(unlockName);
    if (!unlock)
        return std::nullopt;
    const int level = farm.NumUnlocked(unlock->unlockName);
    return Titled(Localizer::Localize(unlock->unlockName),
                  UnlockEffect(farm, *unlock, level) + UnlockCondition(farm, *unlock),
                  level > 0 ? unlock->docs : "");
}

std::optional<TooltipInfo> HatTooltip(std::string_view hatName) {
    if (!ResourceManager::GetHat(hatName))
        return std::nullopt;
    // The text has no heading and no page. `Straw_Hat` would read the key `hat_descr_straw_hat`;
    // lowering matters to callers that pass a name as written.
    return TooltipInfo{.text = Localizer::Localize("hat_descr_" + engine::ToLower(hatName))};
}

std::optional<TooltipInfo> LeaderboardTooltip(std::string_view lbName) {
    // Checked first, because the key is built from the name alone and would otherwise be looked up
    // for any word.
    if (!ResourceManager::GetLeaderboard(lbName))
        return std::nullopt;
    return TooltipInfo{.text = Localizer::Localize("lb_descr_" + engine::ToLower(lbName))};
}

} // namespace qeld::TooltipUtils
