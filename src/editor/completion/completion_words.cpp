#include "editor/completion/completion_words.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/leaderboard_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "editor/window/code_document.h"
#include "engine/base/text/unicode.h"
#include "script/builtins/builtin_functions.h"
#include "script/values/operations/code_utilities.h"
#include "sim/runners/main_sim.h"

#include <unordered_set>

namespace qeld {
namespace {

using Words = std::vector<std::u16string>;

constexpr std::u16string_view ENUM_DOMAINS[] = {u"Entities", u"Grounds",      u"Items",
                                                u"Unlocks",  u"Leaderboards", u"Hats"};

std::shared_ptr<const Program> ProgramOfModule(const MainSim& farm, std::u16string_view name) {
    const std::shared_ptr<CodeFile> file = farm.codeFiles->Find(engine::ToUtf8(name));
    return file ? file->LastParse().program : nullptr;
}

void AddVariables(Words& words, const std::shared_ptr<const Program>& program) {
    if (program)
        words.insert(words.end(), program->allVars.begin(), program->allVars.end());
}

void AddBuiltins(Words& words, const MainSim& farm, std::span<const Builtin> builtins) {
    for (const Builtin& builtin : builtins) {
        if (builtin.functionName != "tap" && farm.IsUnlocked(builtin.functionName))
            words.push_back(engine::ToUtf16(builtin.functionName));
    }
}

Words MemberNames(const auto& assets, auto offered) {
    Words words;
    for (const auto* asset : assets) {
        if (offered(*asset))
            words.push_back(engine::ToUtf16(CodeUtilities::ToUpperSnake(asset->ScriptName())));
    }
    return words;
}

bool IsLeaderboardOffered(const MainSim& farm, const LeaderboardSO& board) {
    return !ResourceManager::IsKeyHiddenOnPlatform("Leaderboards") &&
           farm.IsUnlocked(board.contentGroup == ContentGroup::underground ? "underground_leaderboard"
                                                                           : "leaderboard");
}

// By letters whatever their case, and lower case first among equals. Most names come twice, from the text
// and from the program, so they are made unique before their keys are made and sorted.
void SortUnique(Words& words) {
    struct Keyed {
        std::u16string key;
        std::u16string* word;
    };
    std::unordered_set<std::u16string_view> seen(words.size());
    std::vector<Keyed> keyed;
    keyed.reserve(words.size());
    for (std::u16string& word : words) {
        if (seen.insert(word).second)
            keyed.push_back({engine::FoldCase(word), &word});
    }
    std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
        return std::tie(a.key, *b.word) < std::tie(b.key, *a.word);
    });
    Words sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        sorted.push_back(std::move(*entry.word));
    words = std::move(sorted);
}

} // namespace

Words GetWordList(const MainSim& farm, const CodeDocument& document) {
    Words words = document.Identifiers();
    AddBuiltins(words, farm, BuiltinFunctions::Functions());
    for (const std::string& keyword : farm.GetUnlockedKeywords())
        words.push_back(engine::ToUtf16(keyword));
    if (const std::shared_ptr<const Program> program = document.File()->LastParse().program) {
        AddVariables(words, program);
        for (const std::u16string& module : program->importedModules)
            AddVariables(words, ProgramOfModule(farm, module));
    }
    if (farm.IsUnlocked("import"))
        words.emplace_back(u"__name__");
    SortUnique(words);
    return words;
}

Words GetSubWordList(const MainSim& farm, std::u16string_view domain) {
    const auto unlocked = [&farm](const PyAsset& asset) { return farm.IsUnlocked(asset.ScriptName()); };
    if (domain == u"Entities")
        return MemberNames(ResourceManager::GetAllEntitites(), unlocked);
    if (domain == u"Grounds")
        return MemberNames(ResourceManager::GetAllGrounds(), unlocked);
    if (domain == u"Items")
        return MemberNames(ResourceManager::GetAllItems(),
                           [&](const ItemSO& item) { return item.enabled && unlocked(item); });
    if (domain == u"Hats")
        return MemberNames(ResourceManager::GetAllHats(),
                           [&](const HatSO& hat) { return !hat.hidden && unlocked(hat); });
    if (domain == u"Leaderboards")
        return MemberNames(ResourceManager::GetAllLeaderboards(),
                           [&farm](const LeaderboardSO& board) { return IsLeaderboardOffered(farm, board); });
    if (domain == u"Unlocks") {
        return MemberNames(ResourceManager::GetAllUnlocks(), [](const UnlockSO& unlock) {
            return unlock.enabled && !ResourceManager::IsKeyHiddenOnPlatform(unlock.unlockName);
        });
    }

    Words words;
    if (const std::shared_ptr<const Program> module = ProgramOfModule(farm, domain))
        AddVariables(words, module);
    else
        AddBuiltins(words, farm, BuiltinFunctions::Methods());
    return words;
}

Words GetModuleList(const MainSim& farm) {
    Words words;
    for (const std::shared_ptr<CodeFile>& file : farm.codeFiles->All())
        words.push_back(engine::ToUtf16(file->FileName()));
    return words;
}

bool IsUnlockedEnumDomain(const MainSim& farm, std::u16string_view word) {
    return std::ranges::count(ENUM_DOMAINS, word) > 0 &&
           farm.GetUnlockedKeywords().contains(engine::ToUtf8(word));
}

} // namespace qeld
