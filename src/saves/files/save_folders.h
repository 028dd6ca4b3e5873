#pragma once

#include "engine/base/event.h"
#include "engine/base/files/file_system.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the saves lie, and the slots as folders:
//
//     Saves/<slot>/save.json, <window>.py, __builtins__.py
//     Saves/<slot>.json          a save of the older single-file form
//     Backup/<slot>_backup<N>, <slot>_unreadable<N>, <slot>_deleted<N>/<slot>_backup<M>
namespace qeld {

inline constexpr std::string_view ACTIVE_SAVE_OPTION = "activeSave";
inline constexpr std::string_view FIRST_SAVE = "Save0";
inline constexpr std::string_view SAVE_FILE = "save.json";
inline constexpr std::string_view CODE_EXTENSION = ".py";
inline constexpr std::string_view BUILTINS_FILE = "__builtins__.py";
// The code window that a new farm opens with.
inline constexpr std::string_view NEW_FARM_WINDOW = "main";

// Raised on the main thread after every change of the save folders.
inline engine::Event<> Saved;

// The folders of one device's saves, below its data folder. The game's lie below the process's data folder
// (`GameSaves`); a device of a simulation has a folder of its own, so that several live in one process and
// every step of the saves is handed the folders that it works on.
struct SaveFolders {
    engine::Path data;

    engine::Path Saves() const { return data / "Saves"; }
    engine::Path Backup() const { return data / "Backup"; }
    engine::Path Slot(std::string_view name) const { return Saves() / name; }
    engine::Path LegacyRecord(std::string_view name) const { return Saves() / name += ".json"; }
    // The slot's own record if it has one, else the older file, whether or not that exists.
    engine::Path Record(std::string_view name) const;
};

// The game's, below the process's data folder.
SaveFolders GameSaves();

// The slot that the game plays: the option's, unless that name could lead out of the saves' folder.
std::string ActiveSave();

// The game's folders, as `GameSaves` names them.
engine::Path SavesRoot();
engine::Path GetPathOfSaveDirectory(std::string_view name);
engine::Path GetLegacySaveFilePath(std::string_view name);
engine::Path GetPathOfSaveFile(std::string_view name);

// Whether a file can be written where the slots lie; false when the device refuses it.
bool CanWriteSaves();

// Leaves a slot that exists alone. Throws std::invalid_argument for an unfit name, and engine::IoError.
void CreateNewSaveGame(std::string_view name);
// The slot's backups go with it.
bool RenameSave(std::string_view saveName, std::string_view newSaveName);
// The slot's backups stay, set apart from those of a later slot of that name.
bool DeleteSave(std::string_view name);

// Texts by window name.
using CodeTexts = std::map<std::string, std::string, std::less<>>;
// The same, shared with the writer without a copy.
using SharedCodeTexts = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;

// The ".py" files of a slot's folder, without the builtins and links. None when the folder is missing.
std::vector<engine::Path> ListCodeFiles(const engine::Path& folder);

// The code files that a slot's limits kept from opening: those that took it past its bytes, and the first
// of those past its count of files.
struct LeftClosed {
    std::vector<std::string> tooLarge;
    std::string firstPastCount;
};

// As much of the slot's code as keeps within a slot's limits (saves/files/slot_files.h).
CodeTexts CodeIn(const engine::Path& folder, LeftClosed& closed);
CodeTexts CodeIn(const engine::Path& folder);

} // namespace qeld
