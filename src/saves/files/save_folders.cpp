/*
 * Works out where slots lie below a data folder, and creates, renames, deletes and reads them
 * there. The free path functions go through `GameSaves`, so they use the process's own data
 * folder. Renaming and deleting share `ChangeSlot`, which checks the name, runs the change and
 * raises `Saved` once it is done. Code is read through `FilesWithin`, and what that leaves out is
 * logged or noted for the caller.
 */
#include "saves/files/save_folders.h"

#include "core/file_names.h"
#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "saves/files/backups.h"
#include "saves/files/save_limits.h"
#include "saves/files/slot_files.h"

#include <algorithm>

namespace qeld {

using engine::FileSystem;
using engine::Path;

namespace {

// Weaker than the rule for new names, so that a slot made by hand can still be played, renamed and deleted.
bool NamesOneFolder(std::string_view name) {
    // The byte is taken as unsigned because UTF-8 bytes from 0x80 up are negative in a signed
    // char: 0xC3 would be -61, below ' ', and "é" would be turned away.
    const auto isUnsafe = [](unsigned char c) { return c == '/' || c == '\\' || c < ' '; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isUnsafe);
}

// False for an unfit name, a missing folder or an IoError; other exceptions pass through. The name
// is checked before any path is used, since ".." would make the slot's folder `Saves/..`, the data
// folder itself, and a delete would take all of it.
bool ChangeSlot(std::string_view name, const std::function<void(const Path&)>& change) {
    if (!NamesOneFolder(name) || !FileSystem::FolderExists(GetPathOfSaveDirectory(name)))
        return false;
    try {
        change(GetPathOfSaveDirectory(name));
    } catch (const engine::IoError&) {
        return false;
    }
    Saved.Raise();
    return true;
}

} // namespace

std::string ActiveSave() {
    const std::string name = OptionHolder::GetString(ACTIVE_SAVE_OPTION, FIRST_SAVE);
    return NamesOneFolder(name) ? name : std::string(FIRST_SAVE);
}

Path SaveFolders::Record(std::string_view name) const {
    const Path own = Slot(name) / SAVE_FILE;
    return FileSystem::FileExists(own) ? own : LegacyRecord(name);
}

SaveFolders GameSaves() {
    return {FileSystem::DataFolder()};
}

Path SavesRoot() {
    return GameSaves().Saves();
}

Path GetPathOfSaveDirectory(std::string_view name) {
    return GameSaves().Slot(name);
}

Path GetLegacySaveFilePath(std::string_view name) {
    return GameSaves().LegacyRecord(name);
}

Path GetPathOfSaveFile(std::string_view name) {
    return GameSaves().Record(name);
}

bool CanWriteSaves() try {
    FileSystem::CreateFolders(SavesRoot());
    const Path probe = SavesRoot() / ".write_probe";
    FileSystem::WriteAtomically(probe, "");
    FileSystem::Remove(probe);
    return true;
} catch (const engine::IoError& failure) {
    // Also reached when the folder cannot be created. An error other than a refusal still answers
    // true.
    return !failure.IsRefused();
}

void CreateNewSaveGame(std::string_view name) {
    if (!IsValidSlotName(name))
        throw std::invalid_argument("The save name is not a valid portable folder name, or too long.");
    const Path folder = GetPathOfSaveDirectory(name);
    FileSystem::CreateFolders(folder);
    // The record decides, not the folder: a folder made by hand without one still gets it.
    if (FileSystem::FileExists(folder / SAVE_FILE))
        return;
    // `SaveGame::Parse` takes the empty text for a slot without a farm.
    FileSystem::WriteAtomically(folder / SAVE_FILE, "");
    Saved.Raise();
}

bool RenameSave(std::string_view saveName, std::string_view newSaveName) {
    return IsValidSlotName(newSaveName) && ChangeSlot(saveName, [&](const Path& folder) {
               FileSystem::Move(folder, GetPathOfSaveDirectory(newSaveName));
               // Runs after the move, so the backups keep the old name when the move throws.
               engine::CallLogged([&] { RenameBackups(GameSaves(), saveName, newSaveName); });
           });
}

bool DeleteSave(std::string_view name) {
    return ChangeSlot(name, [&](const Path& folder) {
        FileSystem::Remove(folder);
        FileSystem::FlushFolder(SavesRoot());
        engine::CallLogged([&] { RetireBackups(GameSaves(), name); });
    });
}

std::vector<Path> ListCodeFiles(const Path& folder) {
    if (!FileSystem::FolderExists(folder))
        return {};
    std::vector<Path> files = FileSystem::ListFiles(folder);
    std::erase_if(files, [](const Path& file) {
        return file.extension() != CODE_EXTENSION || file.filename() == BUILTINS_FILE ||
               !FileSystem::IsPlainFile(file);
    });
    return files;
}

// Keyed by file name without extension: "main.py" becomes "main". `closed` is added to and not
// emptied first, so hand in a fresh one.
CodeTexts CodeIn(const Path& folder, LeftClosed& closed) {
    CodeTexts code;
    SaveLimits::Tally tally;
    const SlotFiles files = FilesWithin(folder, tally);
    for (const Path& file : files.within) {
        if (file.extension() == CODE_EXTENSION)
            code.emplace(file.stem(), FileSystem::ReadText(file));
    }
    for (const auto& [file, past] : files.leftOut) {
        // A non-empty `firstPastCount` doubles as the mark that the count was already reported: of
        // three files past it, the first is logged and kept, the other two are skipped.
        const bool isPastCount = past == SaveLimits::EPast::SlotFiles;
        if (past == SaveLimits::EPast::Name || past == SaveLimits::EPast::Link ||
            file.extension() != CODE_EXTENSION || (isPastCount && !closed.firstPastCount.empty()))
            continue;
        // One line for all the files past the count, which may be thousands.
        engine::LogWarning("The code file {} stays closed: {}", file.string(),
                           SaveLimits::Describe(past, folder.filename().native(), file.filename().native()));
        if (past == SaveLimits::EPast::SlotBytes)
            closed.tooLarge.push_back(file.filename());
        else if (isPastCount)
            closed.firstPastCount = file.filename();
    }
    return code;
}
CodeTexts CodeIn(const Path& folder) {
    LeftClosed closed;
    return CodeIn(folder, closed);
}

} // namespace qeld
