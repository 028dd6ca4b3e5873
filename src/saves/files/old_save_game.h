#pragma once

#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The older single-file form of a save, "Saves/<slot>.json": the whole farm and every function's code in
// one record. A slot that has no "save.json" but such a file is moved into the folder form once; the old
// file stays where it was, and from then on the slot's own record shadows it.
namespace qeld {

struct OldSaveGame {
    std::vector<SerializableItem> items;
    std::vector<std::string> functionNames;
    // These three run in parallel with the names, and may be shorter.
    std::vector<std::string> functionCode;
    // The window each one is docked onto, "" for none.
    std::vector<std::string> functionDocked;
    std::vector<engine::Vec2> openFunctionPositions;
    std::vector<std::string> minimized;
    // The one docs window.
    engine::Vec2 docsPos{};
    std::string openDocsPage;
    std::vector<std::string> unlocks;

    // Throws engine::JsonError for a text that is no JSON object or has a value of the wrong type.
    static OldSaveGame Parse(std::string_view json);
};

// Whether the record holds what only the older form has: functions, or a docs page.
bool IsOldSaveGame(const OldSaveGame& old);

// The record as the folder form keeps it, and one code text per function whose name can be a file.
struct MigratedSave {
    SaveGame record;
    CodeTexts code;
};
MigratedSave ConvertOldSaveGame(const OldSaveGame& old);

// Writes the slot's folder form: a backup of the old file first, then the code files, and the record last,
// so that a migration that breaks off leaves the slot without "save.json" and runs again whole on the next
// start. Throws engine::IoError.
SaveGame UpdateFromOldSaveGame(const SaveFolders& folders, const OldSaveGame& old, std::string_view slot);

// Migrates the slot when it has no "save.json" and its old file holds a save of the older form.
std::optional<SaveGame> MigrateOldSaveGame(const SaveFolders& folders, std::string_view slot);

} // namespace qeld
