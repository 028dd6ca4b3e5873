/*
 * Loads a slot for play, then writes its record and code back with as few disk writes as possible.
 * The constructor first settles what an interrupted run left behind, then loads the record,
 * repairs the code files and reads them. From then on ownFiles holds the text the game last knew
 * for each file, which tells its own writes from outside edits, and codeAtLastStamp holds the code
 * that went with the last written record. The lock `remembered` guards both maps.
 */
#include "saves/files/open_slot.h"

#include "core/file_names.h"
#include "engine/base/files/json.h"
#include "engine/base/ranges.h"
#include "saves/files/backups.h"
#include "saves/files/old_save_game.h"
#include "saves/files/save_limits.h"

#include <fmt/format.h>

namespace qeld {

using engine::FileSystem;
using engine::Path;

namespace {

// A file that cannot be read counts as different, so the caller goes on to write it.
bool Holds(const Path& file, std::string_view text) try {
    return FileSystem::ReadBytes(file) == text;
} catch (const engine::IoError&) {
    return false;
}

// Waiting for the disk is nearly all that a save costs, and most files have not changed.
void WriteIfChanged(const Path& file, std::string_view text) {
    if (Holds(file, text))
        return;
    FileSystem::CreateFolders(file.parent_path());
    FileSystem::WriteAtomically(file, text);
}

// A record past what a whole slot may hold is never read, and so never written over either.
std::string ReadRecord(const Path& file) {
    if (const std::uint64_t bytes = FileSystem::FileSize(file); bytes > SaveLimits::MAX_SLOT_BYTES)
        throw std::runtime_error(
            fmt::format("The record {} holds {} bytes, more than the {} that a farm may.", file.string(),
                        bytes, SaveLimits::MAX_SLOT_BYTES));
    return FileSystem::ReadText(file);
}

} // namespace

OpenSlot::OpenSlot(SaveFolders slotFolders, std::string slotName)
    : folders(std::move(slotFolders)), name(std::move(slotName)) {
    // Whatever the game wrote into the slot would land where the link leads.
    if (FileSystem::FolderExists(Folder()) && !FileSystem::IsPlainFolder(Folder()))
        throw std::runtime_error(
            fmt::format("The save {} is a link to another folder, which the game does not follow.", name));
    FinishInterruptedRecovery(folders, name);
    RemoveLeftoverStaging(folders, name);
    // Migration comes before the record is looked for, because it creates that record. When none
    // of the three branches applies, the record keeps its initial value and the slot starts with
    // an empty folder.
    if (std::optional<SaveGame> migrated = MigrateOldSaveGame(folders, name)) {
        record = std::move(migrated);
    } else if (HasTornRecord(folders, name)) {
        throw engine::JsonError(fmt::format("The record of the save {} is empty beside its code.", name));
    } else if (FileSystem::FileExists(folders.Record(name))) {
        record = SaveGame::Parse(ReadRecord(folders.Record(name)));
    }
    FileSystem::CreateFolders(Folder());
    // Repairs run before the code is read, so that what is loaded is the repaired state.
    repairs = RepairCodeFiles(folders, name, record);
    code = CodeIn(Folder(), closed);
    AddLeftClosed(repairs, closed);
    // Only the text in memory changes here. A file with "\r\n" line ends therefore differs from
    // its window and is rewritten when the code is next saved.
    for (auto& [fileName, text] : code)
        std::erase(text, '\r');
}

bool OpenSlot::IsLeftClosed(std::string_view window) const {
    // The closed lists hold file names with their extension. Names at or after firstPastCount in
    // byte order were not opened: if it starts with "m", "plow" is left closed and "barn" is not,
    // unless too large. The file must exist, so a new window with a late name does not count.
    const std::string file = std::string(window) + std::string(CODE_EXTENSION);
    return engine::Contains(closed.tooLarge, file) ||
           (!closed.firstPastCount.empty() && file >= closed.firstPastCount &&
            FileSystem::FileExists(PathOf(window)));
}

// The name must be a key of `code`, or at() throws. Filling both maps lets a first save without
// changes keep its old time.
void OpenSlot::Adopt(const std::string& fileName) {
    const std::scoped_lock lock(remembered);
    ownFiles[fileName] = codeAtLastStamp[fileName] = code.at(fileName);
}

bool OpenSlot::IsOwnText(std::string_view fileName, std::string_view text) const {
    const std::scoped_lock lock(remembered);
    const auto own = ownFiles.find(fileName);
    return own != ownFiles.end() && own->second == text;
}

// Returns the text known before, or nullopt for a new name, which is what WriteCodeFiles needs to
// undo the entry.
std::optional<std::string> OpenSlot::RememberOwn(const std::string& fileName, const std::string& text) {
    const std::scoped_lock lock(remembered);
    const auto [own, added] = ownFiles.try_emplace(fileName, text);
    if (added)
        return std::nullopt;
    return std::exchange(own->second, text);
}

// codeAtLastStamp keeps the older text, so an edit that changed anything leads to a new time at
// the next save.
void OpenSlot::NoteOutsideEdit(const std::string& fileName, std::string text) {
    const std::scoped_lock lock(remembered);
    ownFiles[fileName] = std::move(text);
}

void OpenSlot::WriteSaveGame(SaveGame save, const CodeTexts& windows, engine::UtcTime now) {
    // When nothing changed this gives back the stored time, so the JSON equals the file and the
    // write is skipped.
    save.lastPlayed = LastPlayedFor(save, windows, now);
    WriteIfChanged(Folder() / SAVE_FILE, save.ToJson());
    const std::scoped_lock lock(remembered);
    codeAtLastStamp = windows;
}

void OpenSlot::WriteCodeFiles(const CodeTexts& windows, std::string_view builtins) {
    for (const auto& [fileName, text] : windows) {
        if (!IsValidCodeFileName(fileName))
            throw std::runtime_error(fmt::format("'{}' is not a valid portable code file name.", fileName));
        // Known as our own before it lands, so that the watcher never takes the write for an outside edit
        // and puts it back over what the player has typed since.
        std::optional<std::string> before = RememberOwn(fileName, text);
        try {
            WriteIfChanged(PathOf(fileName), text);
        } catch (...) {
            // The write failed, so the entry goes back to the earlier text, or away if there was
            // none; otherwise IsOwnText would vouch for text that never reached the disk.
            const std::scoped_lock lock(remembered);
            if (before)
                ownFiles[fileName] = std::move(*before);
            else
                ownFiles.erase(fileName);
            throw;
        }
    }
    // A builtins file already there is left as it is, whatever it holds.
    if (!FileSystem::FileExists(Folder() / BUILTINS_FILE))
        WriteIfChanged(Folder() / BUILTINS_FILE, builtins);

    // Last, so that a renamed file is never missing under both its names.
    const std::scoped_lock lock(remembered);
    // Only files the game knows as its own are removed, so one that was left closed stays on the
    // disk. Afterwards the map has the same names as the windows.
    std::erase_if(ownFiles, [&](const auto& own) {
        if (windows.contains(own.first))
            return false;
        FileSystem::Remove(PathOf(own.first));
        return true;
    });
}

Path OpenSlot::PathOf(std::string_view fileName) const {
    // The slash binds tighter than +=, so the extension joins the file name without a separator.
    return Folder() / fileName += CODE_EXTENSION;
}

// The record comes by value so that the stored time can be put into the copy; the comparison then
// covers everything except the time. The code must match both maps, because a code write before
// this call has already brought ownFiles up to date and only codeAtLastStamp still shows the
// change. An empty stored time is always replaced.
std::string OpenSlot::LastPlayedFor(SaveGame save, const CodeTexts& windows, engine::UtcTime now) const {
    try {
        const std::string stored = FileSystem::ReadText(Folder() / SAVE_FILE);
        save.lastPlayed = SaveGame::Parse(stored).value_or(SaveGame()).lastPlayed;
        const std::scoped_lock lock(remembered);
        if (!save.lastPlayed.empty() && save.ToJson() == stored && windows == codeAtLastStamp &&
            windows == ownFiles)
            return save.lastPlayed;
    } catch (const std::runtime_error&) {
        // A record that cannot be read carries no stamp.
    }
    return now.ToIso8601();
}

} // namespace qeld
