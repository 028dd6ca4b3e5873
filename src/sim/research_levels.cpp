/*
 * Holds the research levels in a list of entries, with one index by name and one by entity kind.
 * Both store positions in that list, so entries are appended and must not be moved or removed.
 * Serialize writes the entries as text that SavedResearch::Parse can split again, and UnlockCostAt
 * works out prices from the catalogue alone.
 */
#include "sim/research_levels.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/helper.h"
#include "engine/base/text/format.h"
#include "script/syntax/parser.h"
#include "script/values/operations/code_utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qeld {
namespace {

constexpr int COST_DIGITS = 3;

// Old level 7 becomes log2(8) = 3, and 6 becomes 2, as the fraction is cut off. Levels below 1
// count as 1.
int ConvertOldLevel(int oldLevel, const UnlockSO& research) {
    const double level = std::log2(std::max(oldLevel, 1) + 1.0);
    return std::min(static_cast<int>(level), research.maxUnlockLevel);
}

} // namespace

int ResearchLevels::Get(std::string_view name) const {
    const auto found = indices.find(name);
    if (found == indices.end())
        return 0;
    return entries[found->second].Level();
}

int ResearchLevels::Get(const EntitySO& kind) const {
    const auto found = kindIndices.find(&kind);
    // A kind that Set has not indexed is looked up by name, which gives 0 if that is unknown too.
    return found == kindIndices.end() ? Get(kind.objectName) : entries[found->second].Level();
}

void ResearchLevels::Set(std::string_view name, int level) {
    // The size before the push is the index that the new entry will get.
    const auto [place, isNew] = indices.try_emplace(std::string(name), entries.size());
    if (!isNew) {
        entries[place->second].level = level;
        return;
    }
    entries.push_back({std::string(name), level, ResourceManager::IsKeyHiddenOnPlatform(name)});
    if (const EntitySO* kind = ResourceManager::GetEntity(name))
        kindIndices.emplace(kind, place->second);

    const std::string capitalized = CodeUtilities::ToUpperSnake(name);
    // This happens whatever the level, so a name first set at level 0 adds its keywords as well.
    for (std::string_view word : Parser::ReservedWords()) {
        if (word == name || word == capitalized)
            keywords.emplace(word);
    }
}

UnlockLevels ResearchLevels::Visible() const {
    UnlockLevels levels;
    for (const Entry& entry : entries) {
        if (!entry.hidden)
            levels.emplace(entry.name, std::max(entry.level, 0));
    }
    return levels;
}

std::vector<std::string> ResearchLevels::Serialize() const {
    std::vector<std::string> saved;
    for (const Entry& entry : entries) {
        const UnlockSO* grantor = ResourceManager::GetUnlockOf(entry.name);
        // An entry granted by another research is left out only while that research has an entry
        // of its own.
        if (grantor && grantor->unlockName != entry.name && indices.contains(grantor->unlockName))
            continue;
        saved.push_back(entry.level == 1 ? entry.name : SavedResearch::WithLevel(entry.name, entry.level));
    }
    return saved;
}

SavedResearch SavedResearch::Parse(std::string_view text, bool resetUnlocks) {
    // The last underscore counts, so "a_b_3" is level 3 of "a_b". Without a number after it, the
    // whole text is the name.
    const std::size_t separator = text.rfind('_');
    // "debug_2" is a research of its own, not the second level of "debug".
    if (separator == std::string_view::npos || text.starts_with("debug"))
        return {std::string(text)};
    const std::optional<int> level = engine::ParseInt(text.substr(separator + 1));
    if (!level)
        return {std::string(text)};

    SavedResearch saved{std::string(text.substr(0, separator)), *level};
    if (const UnlockSO* research = ResourceManager::GetUnlock(saved.name); research && resetUnlocks)
        saved.level = ConvertOldLevel(saved.level, *research);
    return saved;
}

std::string SavedResearch::WithLevel(std::string_view name, int level) {
    return fmt::format("{}_{}", name, level);
}

// The level is the one already reached, and the result is the price of the next. At the maximum it
// is empty.
ItemBlock UnlockCostAt(const UnlockSO& research, int level) {
    if (level >= research.maxUnlockLevel)
        return {};
    if (!research.IsMultiUnlock() || level <= 0)
        return research.unlockCost;

    const int numListed = static_cast<int>(research.multiUnlockCost.size());
    if (level <= numListed)
        return research.multiUnlockCost[static_cast<std::size_t>(level - 1)];

    // With two listed prices and a factor of 2, level 4 costs the last one times 2^2. Without a
    // list, growth starts from the first unlock's price.
    const ItemBlock& lastListed = numListed > 0 ? research.multiUnlockCost.back() : research.unlockCost;
    ItemBlock cost = lastListed * std::pow(research.multiUnlockFactor, static_cast<float>(level - numListed));
    // Rounding comes before truncating, so that a product such as 2.99999 is not cut down to 2.
    for (int itemId : cost.ItemIds())
        cost.SetNumber(itemId, Helper::RoundToNDecimalDigits(cost.GetNumber(itemId), COST_DIGITS));
    cost.TruncateNumbers();
    return cost;
}

} // namespace qeld
