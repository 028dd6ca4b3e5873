/*
 * Builds the word lists for completion from the farm's unlocks, the catalogue and parsed programs.
 * DocumentWords::Of compares the current builtins, keywords and programs with those of its last
 * call. If they differ, Sort rebuilds everything; otherwise the document's name changes are
 * applied one at a time through Insert and Erase. Both find their position by binary search, which
 * relies on `words` and `keys` staying parallel and in the order of Precedes. The free functions
 * at the end keep no state and build their list anew on each call.
 */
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

#include <ranges>

namespace qeld {
namespace {

using Words = std::vector<std::u16string>;

constexpr std::u16string_view ENUM_DOMAINS[] = {u"Entities", u"Grounds",      u"Items",
                                                u"Unlocks",  u"Leaderboards", u"Hats"};

// Null both when no code file has this name and when the file's last parse holds no program.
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
        // A builtin's function name is also the key under which the farm unlocks it.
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
    // The platform can hide all boards; after that, a board's content group decides which unlock
    // it needs.
    return !ResourceManager::IsKeyHiddenOnPlatform("Leaderboards") &&
           farm.IsUnlocked(board.contentGroup == ContentGroup::underground ? "underground_leaderboard"
                                                                           : "leaderboard");
}

// DocumentWords::Of compares this list as a whole with the one it kept, so a newly unlocked word
// makes it sort again.
Words OfferedWords(const MainSim& farm) {
    Words words;
    AddBuiltins(words, farm, BuiltinFunctions::Functions());
    for (const std::string& keyword : farm.GetUnlockedKeywords())
        words.push_back(engine::ToUtf16(keyword));
    if (farm.IsUnlocked("import"))
        words.emplace_back(u"__name__");
    return words;
}

// The document's program and those of the files it imports; none before the first parse.
std::vector<std::shared_ptr<const Program>> ProgramsOf(const MainSim& farm, const CodeDocument& document) {
    std::vector<std::shared_ptr<const Program>> programs;
    if (std::shared_ptr<const Program> program = document.File()->LastParse().program) {
        // A module without a program still adds a null entry, so its first successful parse shows
        // up as a difference in SamePrograms.
        for (const std::u16string& module : program->importedModules)
            programs.push_back(ProgramOfModule(farm, module));
        programs.push_back(std::move(program));
    }
    return programs;
}

// By letters whatever their case, and lower case first among equals.
bool Precedes(std::u16string_view key, std::u16string_view word, std::u16string_view otherKey,
              std::u16string_view otherWord) {
    // Lower case letters have the higher code units, hence the reversed comparison: "item" comes
    // before "Item", and both before "items", whose key is longer.
    return key < otherKey || (key == otherKey && word > otherWord);
}

} // namespace

std::shared_ptr<const Words> DocumentWords::Of(const MainSim& farm, const CodeDocument& document) {
    Words nowOffered = OfferedWords(farm);
    const std::vector<std::shared_ptr<const Program>> current = ProgramsOf(farm, document);
    // Name changes cover only the document's text, so a difference in unlocks or programs cannot
    // be patched in and needs the full sort.
    if (!words || nowOffered != offered || !SamePrograms(current)) {
        Sort(document, std::move(nowOffered), current);
        return words;
    }
    const std::unordered_map<std::u16string, int> changes = document.TakeNameChanges();
    if (changes.empty())
        return words;
    // A count above one means that a caller still holds this list, so the edits go to a copy.
    // `keys` is never handed out and can be edited in place.
    if (words.use_count() > 1)
        words = std::make_shared<Words>(*words);
    for (const auto& [name, change] : changes) {
        // A builtin, keyword or program variable stays listed whether or not the text contains it.
        // Without this check, deleting its last use would erase it, and typing it would insert it
        // twice.
        if (others.contains(name))
            continue;
        if (change > 0)
            Insert(name);
        else
            Erase(name);
    }
    return words;
}

bool DocumentWords::SamePrograms(std::span<const std::shared_ptr<const Program>> current) const {
    // Programs are compared by identity, in order and number. The weak pointers let the comparison
    // work without keeping old programs alive.
    return std::ranges::equal(programs, current,
                              [](const std::weak_ptr<const Program>& kept,
                                 const std::shared_ptr<const Program>& now) { return kept.lock() == now; });
}

// Most names come twice, from the text and from the program, so they are made unique before their keys are
// made and sorted.
void DocumentWords::Sort(const CodeDocument& document, Words nowOffered,
                         std::span<const std::shared_ptr<const Program>> current) {
    offered = std::move(nowOffered);
    programs.assign(current.begin(), current.end());
    // This set has to be complete before the next patch, since Of consults it for each changed
    // name and FromTextAlone answers from it.
    others = {offered.begin(), offered.end()};
    for (const std::shared_ptr<const Program>& program : current) {
        if (program)
            others.insert(program->allVars.begin(), program->allVars.end());
    }
    // The result is dropped on purpose: Identifiers, read next, gives the names as they stand now,
    // so changes from before this point must not be applied on top of them.
    document.TakeNameChanges();
    // `seen` holds views and `keyed` holds pointers into these strings, so `all` must not grow or
    // be reordered once the loop below has begun.
    Words all = document.Identifiers();
    all.insert(all.end(), others.begin(), others.end());

    struct Keyed {
        std::u16string key;
        std::u16string* word;
    };
    std::unordered_set<std::u16string_view> seen(all.size());
    std::vector<Keyed> keyed;
    keyed.reserve(all.size());
    for (std::u16string& word : all) {
        if (seen.insert(word).second)
            keyed.push_back({engine::FoldCase(word), &word});
    }
    std::ranges::sort(
        keyed, [](const Keyed& a, const Keyed& b) { return Precedes(a.key, *a.word, b.key, *b.word); });
    // A new vector is made instead of refilling the old one, which a caller may still be reading.
    words = std::make_shared<Words>();
    words->reserve(keyed.size());
    keys.clear();
    keys.reserve(keyed.size());
    for (Keyed& entry : keyed) {
        // Word and key are pushed in the same pass, which gives both vectors the same indices.
        // Moving the strings out is possible only now that the sort, which reads them through the
        // pointers, is done.
        words->push_back(std::move(*entry.word));
        keys.push_back(std::move(entry.key));
    }
}

// Where the word stands in the list, or would stand.
std::size_t DocumentWords::Place(const std::u16string& key, const std::u16string& word) const {
    // The search runs over indices because the order needs both the key and the word at each
    // position. With "a" and "c" in the list, "b" gets 1 and "d" gets 2, the end.
    const auto indices = std::views::iota(std::size_t{0}, keys.size());
    return *std::ranges::partition_point(
        indices, [&](std::size_t at) { return Precedes(keys[at], (*words)[at], key, word); });
}

void DocumentWords::Insert(const std::u16string& word) {
    std::u16string key = engine::FoldCase(word);
    // The place is found while both vectors are still the same length, and before the key is moved
    // away. There is no check for a word already listed, so a caller must not insert one twice.
    const auto at = static_cast<std::ptrdiff_t>(Place(key, word));
    keys.insert(keys.begin() + at, std::move(key));
    words->insert(words->begin() + at, word);
}

void DocumentWords::Erase(const std::u16string& word) {
    const std::size_t at = Place(engine::FoldCase(word), word);
    // Place also returns a position for a word that is not listed, possibly the end, so the word
    // there has to be compared before anything is removed.
    if (at < words->size() && (*words)[at] == word) {
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at));
        words->erase(words->begin() + static_cast<std::ptrdiff_t>(at));
    }
}

Words GetSubWordList(const MainSim& farm, std::u16string_view domain) {
    const auto unlocked = [&farm](const PyAsset& asset) { return farm.IsUnlocked(asset.ScriptName()); };
    // Group names are tested before modules, so a code file called "Items" does not replace the
    // members of that group.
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
        // Unlocks are filtered by their own flag and the platform, without asking what the farm
        // has unlocked.
        return MemberNames(ResourceManager::GetAllUnlocks(), [](const UnlockSO& unlock) {
            return unlock.enabled && !ResourceManager::IsKeyHiddenOnPlatform(unlock.unlockName);
        });
    }

    Words words;
    // Any other word, such as a variable, names no module and is taken for a value, which gets the
    // unlocked methods. A module whose program has no variables gives an empty list instead.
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
    // The spelling must match a group exactly, case included, and the group must also be among the
    // unlocked keywords.
    return std::ranges::count(ENUM_DOMAINS, word) > 0 &&
           farm.GetUnlockedKeywords().contains(engine::ToUtf8(word));
}

} // namespace qeld
