/*
 * Lists the save slots by reading their folders, and checks, creates, renames and deletes slots by
 * name. A part of a slot that cannot be read falls back to an empty value, so one bad file does
 * not cost the player the list. Names go through Cut and CheckName before a folder is made or
 * moved. Rename and Delete first wait for the saves still with the writer, then change the folder,
 * and only after that the option that names the active slot.
 */
#include "saves/slots/load_screen_saves.h"

#include "core/options/option_holder.h"
#include "engine/base/files/json.h"
#include "engine/base/log.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/saver.h"

namespace qeld {

using engine::FileSystem;
using engine::Path;
using engine::ToUtf16;

// Answers for any text: when Parse gives nothing or throws, `save` keeps its defaults, because the
// assignment has not happened.
SaveFacts SaveFacts::Read(std::string_view saveJson, const UnlockCatalog& catalog) {
    SaveGame save;
    try {
        save = SaveGame::Parse(saveJson).value_or(save);
    } catch (const engine::JsonError&) {
        // The slot is still listed, so that it can be recovered or deleted.
    }
    // A record without research is counted by the start keys, so its card looks like that of a
    // fresh farm.
    return {save.unlocks.empty() ? catalog.CountOfNewFarm() : catalog.Count(save.unlocks),
            engine::UtcTime::ParseIso8601(save.lastPlayed)};
}

namespace LoadScreenSaves {
namespace {

// The control codes below the space, and the characters that Windows refuses in file names.
bool IsForbidden(char16_t c) {
    return c < u' ' || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

// Turns an IoError into the empty value of whatever `read` returns: an empty text, an empty list
// or no time. Other exceptions pass through.
template <class Reader>
auto OrNothing(Reader read) -> decltype(read()) try {
    return read();
} catch (const engine::IoError&) {
    return {};
}

// What a slot holds is what travels to the cloud; a new identity is no new save.
std::optional<engine::UtcTime> NewestWriteIn(const Path& folder) {
    if (!FileSystem::FolderExists(folder))
        return std::nullopt;
    // An empty optional compares less than any time, so the first file that counts replaces it. A
    // folder without such files answers nothing.
    std::optional<engine::UtcTime> newest;
    for (const Path& file : FileSystem::ListFiles(folder)) {
        const std::string name = file.filename().string();
        if (DirectoryBundle::IsBundledFile(name) && name != DirectoryBundle::SLOT_ID_FILE)
            newest = std::max(newest, std::optional(FileSystem::LastWriteTime(file)));
    }
    return newest;
}

Save SaveIn(const Path& folder, std::string_view current, const UnlockCatalog& catalog) {
    // A missing record reads as empty text, which SaveFacts::Read counts as a new farm.
    const SaveFacts facts =
        SaveFacts::Read(OrNothing([&] { return FileSystem::ReadText(folder / SAVE_FILE); }), catalog);
    // The files' times are looked up only when the record has no stamp of its own, so a slot with
    // a good record costs no walk through its times.
    return {.Name = folder.filename(),
            .Unlocks = facts.counts.unlocks,
            .Hats = facts.counts.hats,
            .CodeFiles = static_cast<int>(OrNothing([&] { return ListCodeFiles(folder); }).size()),
            .IsCurrent = folder.filename() == current,
            .SavedUtc =
                facts.LastPlayedUtc ? facts.LastPlayedUtc : OrNothing([&] { return NewestWriteIn(folder); })};
}

// Takes the digits at the start of the text, and gives them without leading zeros.
std::u16string_view TakeNumber(std::u16string_view& text) {
    // For a text of digits alone the search gives npos, and substr then takes all of it.
    std::u16string_view digits = text.substr(0, text.find_first_not_of(u"0123456789"));
    text.remove_prefix(digits.size());
    // "007" gives "7". In "000" no other digit is found, and the min turns npos into the size, so
    // that zero becomes an empty text instead of an exception.
    return digits.substr(std::min(digits.find_first_not_of(u'0'), digits.size()));
}

// Compares and takes the next number or character of each.
std::strong_ordering CompareNext(std::u16string_view& a, std::u16string_view& b) {
    // Both texts must hold a character here; the loop in CompareNames sees to that.
    if (engine::IsAsciiDigit(a.front()) && engine::IsAsciiDigit(b.front())) {
        const std::u16string_view x = TakeNumber(a), y = TakeNumber(b);
        // Without leading zeros the longer number is the larger, and equal lengths compare digit
        // by digit: "9" comes before "10" as 1 is less than 2. Nothing is converted, so no count
        // of digits can overflow.
        return std::pair(x.size(), x) <=> std::pair(y.size(), y);
    }
    const std::strong_ordering order = engine::ToUpper(a.front()) <=> engine::ToUpper(b.front());
    a.remove_prefix(1);
    b.remove_prefix(1);
    return order;
}

} // namespace

// Two slots that are both current, or both not, fall through to their names.
bool CompareForList(const Save& a, const Save& b) {
    return a.IsCurrent != b.IsCurrent ? a.IsCurrent : CompareNames(ToUtf16(a.Name), ToUtf16(b.Name)) < 0;
}

// An IoError while the folders are gone through ends the walk but keeps the slots read so far,
// which are still sorted and returned. A missing root gives an empty list.
std::vector<Save> Read(const Path& root, std::string_view current, const UnlockCatalog& catalog) {
    std::vector<Save> saves;
    try {
        for (const Path& folder :
             FileSystem::FolderExists(root) ? FileSystem::ListFolders(root) : std::vector<Path>()) {
            // A link leads to a folder elsewhere, which is no farm of the player's.
            if (!folder.filename().native().starts_with('.') && FileSystem::IsPlainFolder(folder))
                saves.push_back(SaveIn(folder, current, catalog));
        }
    } catch (const engine::IoError& failure) {
        engine::LogWarning("Load screen: the saves cannot be read: {}", failure.what());
    }
    std::ranges::sort(saves, CompareForList);
    return saves;
}

// The captures are evaluated on the calling thread, so the root, the active slot and the first
// building of the catalog are settled before the worker starts. The catalog is taken by reference,
// which holds because OfGame keeps it in a static.
engine::Task<std::vector<Save>> ReadAsync() {
    return engine::RunOnWorker([root = SavesRoot(), current = ActiveSave(),
                                &catalog = UnlockCatalog::OfGame()] { return Read(root, current, catalog); });
}

Save ReadOne(std::string_view name) {
    return SaveIn(GetPathOfSaveDirectory(name), ActiveSave(), UnlockCatalog::OfGame());
}

std::strong_ordering CompareNames(std::u16string_view a, std::u16string_view b) {
    std::u16string_view restOfA = a, restOfB = b;
    while (!restOfA.empty() && !restOfB.empty()) {
        if (const std::strong_ordering order = CompareNext(restOfA, restOfB); order != 0)
            return order;
    }
    // At least one rest is empty now, and the name with nothing left comes first. When both are
    // used up, the whole texts decide: "save01" comes before "save1" although their numbers are
    // equal. Only identical names compare as equal, which keeps the list in one fixed order.
    return std::pair(restOfA.size(), a) <=> std::pair(restOfB.size(), b);
}

bool Exists(std::string_view name) {
    return !name.empty() && FileSystem::FolderExists(GetPathOfSaveDirectory(name));
}

// Tries Save0, Save1 and so on. A name is taken when it has a record, so a folder without one does
// not count.
std::string UnusedName() {
    for (int number = 0;; ++number) {
        std::string name = fmt::format("Save{}", number);
        // The open slot's folder comes before its first record, and is never free.
        if (name != ActiveSave() && !FileSystem::FileExists(GetPathOfSaveFile(name)))
            return name;
    }
}

// A dot is refused when only white space stands before it, since Cut would trim that away and
// leave the dot in front. "a.b" passes, "  .b" loses its dot.
char16_t FilterTyped(std::u16string_view before, size_t position, char16_t typed) {
    const bool leadingDot = typed == u'.' && engine::Trim(before.substr(0, position)).empty();
    return IsForbidden(typed) || leadingDot ? 0 : typed;
}

// Treats the text as if typed one character after another, each judged by what was kept so far: in
// "?.a" the question mark goes, the dot is then the first character and goes too, and "a" is left.
std::u16string Filter(std::u16string_view name) {
    std::u16string kept;
    for (const char16_t c : name) {
        if (FilterTyped(kept, kept.size(), c))
            kept += c;
    }
    return kept;
}

// The cut comes before the trim, so a space left at the new end goes as well, while spaces in
// front use up part of the length. A name that has been cut once comes out the same a second time,
// which lets Rename pass its cut name to CheckName.
std::string Cut(std::string_view name) {
    return engine::ToUtf8(engine::Trim(engine::CutAtCodePoint(ToUtf16(name), MAX_NAME_LENGTH)));
}

ERenameRefusal CheckName(std::string_view name, std::string_view from, Names names) {
    const std::string cut = Cut(name);
    if (cut.empty())
        return ERenameRefusal::Empty;
    if (std::ranges::any_of(ToUtf16(cut), IsForbidden))
        return ERenameRefusal::Characters;
    if (cut.starts_with('.'))
        return ERenameRefusal::Dot;
    // The slot being renamed is left out by its exact name, so changing only the case of its
    // letters, "farm" to "Farm", does not collide with itself.
    const auto takesIt = [&](const std::string& other) {
        return other != from && engine::IsSameFileName(other, cut);
    };
    return std::ranges::any_of(names, takesIt) ? ERenameRefusal::Taken : ERenameRefusal::None;
}

NameOutcome Create(std::string_view name, Names names) {
    if (const ERenameRefusal refusal = CheckName(name, {}, names); refusal != ERenameRefusal::None)
        return {refusal};
    try {
        CreateNewSaveGame(Cut(name));
    } catch (const std::exception& failure) {
        engine::LogException(failure);
        return {ERenameRefusal::Failed};
    }
    return {.name = Cut(name)};
}

NameOutcome Rename(std::string_view from, std::string_view name, Names names) {
    const std::string cut = Cut(name);
    // An unchanged name is a success, without a wait or a touch of the disk.
    if (cut == from)
        return {.name = cut};
    // The folder must not move while the writer still has saves for it.
    WaitForSaves();
    if (const ERenameRefusal refusal = CheckName(cut, from, names); refusal != ERenameRefusal::None)
        return {refusal, std::string(from)};
    // `names` is the caller's list and may lag behind the disk, so after a failed move the disk is
    // asked whether the name is in use.
    if (!RenameSave(from, cut))
        return {Exists(cut) ? ERenameRefusal::Taken : ERenameRefusal::Failed, std::string(from)};
    if (from == ActiveSave() && !OptionHolder::SetOption(ACTIVE_SAVE_OPTION, cut))
        engine::LogError(
            "The renamed save {} is played until the game ends, but the next start may not find it.", cut);
    // Comes after the move, so that the running game turns to a folder that exists. From here on
    // the rename counts as done, even when the option could not be set.
    if (Saver* saver = Saver::Inst())
        saver->FollowRename(from, cut);
    return {.name = cut};
}

bool Delete(std::string_view name, std::optional<std::string> next) {
    WaitForSaves();
    const bool wasActive = name == ActiveSave();
    if (!DeleteSave(name))
        return false;
    // UnusedName passes over whatever name the option still holds, so it is asked before the
    // option changes.
    if (wasActive && !OptionHolder::SetOption(ACTIVE_SAVE_OPTION, next ? *next : UnusedName()))
        engine::LogError("The save played after {} was deleted holds until the game ends.", name);
    return true;
}

} // namespace LoadScreenSaves
} // namespace qeld
