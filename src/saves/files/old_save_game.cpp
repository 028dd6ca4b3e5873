/*
 * Moves a slot from its single old record into a folder of its own. MigrateOldSaveGame decides
 * whether there is anything to move, Parse reads the record, ConvertOldSaveGame maps it purely in
 * memory, and UpdateFromOldSaveGame writes the result. A record that does not parse therefore
 * throws before the slot is touched.
 */
#include "saves/files/old_save_game.h"

#include "core/file_names.h"
#include "engine/base/files/json_view.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "saves/files/backups.h"
#include "saves/files/save_folders.h"

#include <fmt/format.h>

namespace qeld {

using engine::FileSystem;
using engine::JsonView;

namespace {

// A docs window's name must not take a function's.
std::string DocsWindowName(const std::vector<std::string>& functionNames) {
    // Tries "docs0", "docs1" and so on, ignoring case: functions named "Docs0" and "main" give
    // "docs1". The list is finite, so a free number is found.
    for (int number = 0;; ++number) {
        std::string name = fmt::format("docs{}", number);
        const auto takes = [&](const std::string& function) {
            return engine::EqualsIgnoringCase(function, name);
        };
        if (std::ranges::none_of(functionNames, takes))
            return name;
    }
}

} // namespace

OldSaveGame OldSaveGame::Parse(std::string_view json) {
    const JsonView root = JsonView::Parse(json, "old save");
    if (!root.IsObject())
        root.Fail("must be an object");
    OldSaveGame old;
    // An item without a name or a number is kept, as "" or 0.
    for (const JsonView& item : root["items"]["serializeList"].Items())
        old.items.push_back({item.Get("name", std::string()), item.Get("nr", 0.0)});
    root.Read("functionNames", old.functionNames);
    root.Read("functionCode", old.functionCode);
    root.Read("functionDocked", old.functionDocked);
    root.Read("minimized", old.minimized);
    root.Read("openFunctionPositions", old.openFunctionPositions);
    root.Read("docsPos", old.docsPos);
    root.Read("openDocsPage", old.openDocsPage);
    root.Read("unlocks", old.unlocks);
    return old;
}

// Items and unlocks do not count, since the folder form's record has them too.
bool IsOldSaveGame(const OldSaveGame& old) {
    return !old.functionNames.empty() || !old.functionCode.empty() || !old.functionDocked.empty() ||
           !old.minimized.empty() || !old.openFunctionPositions.empty() || !old.openDocsPage.empty();
}

MigratedSave ConvertOldSaveGame(const OldSaveGame& old) {
    MigratedSave migrated;
    SaveGame& record = migrated.record;
    record.unlocks = old.unlocks;
    record.items = old.items;
    record.minimizedFiles = old.minimized;
    record.version = SaveGame::CURRENT_VERSION;
    // The docs window shares openFilePositions with the code windows, which is why its name has to
    // differ from theirs.
    if (!old.openDocsPage.empty()) {
        const std::string docs = DocsWindowName(old.functionNames);
        record.openDocPages.push_back({docs, old.openDocsPage});
        record.openFilePositions.push_back({docs, old.docsPos});
    }
    // A function needs both a name and a code text: three names with two texts give two functions,
    // and the third name is dropped.
    const size_t functions = std::min(old.functionNames.size(), old.functionCode.size());
    for (size_t i = 0; i < functions; ++i) {
        const std::string& name = old.functionNames[i];
        // A skipped function adds nothing to the code or the window lists, while the index still
        // moves on and keeps the parallel lists aligned.
        if (!IsValidCodeFileName(name))
            continue;
        migrated.code[name] = old.functionCode[i];
        // The position list may end early; the remaining windows then get a default position.
        const engine::Vec2 position =
            i < old.openFunctionPositions.size() ? old.openFunctionPositions[i] : engine::Vec2();
        record.openFilePositions.push_back({name, position});
        record.openFileScrollPositions.push_back({name, 0});
        if (i < old.functionDocked.size() && !old.functionDocked[i].empty())
            record.dockedFiles.push_back({name, old.functionDocked[i]});
    }
    return migrated;
}

SaveGame UpdateFromOldSaveGame(const SaveFolders& folders, const OldSaveGame& old, std::string_view slot) {
    MigratedSave migrated = ConvertOldSaveGame(old);
    CreateBackupSnapshot(folders, slot);
    const engine::Path folder = folders.Slot(slot);
    FileSystem::CreateFolders(folder);
    for (const auto& [name, code] : migrated.code)
        FileSystem::WriteAtomically(folder / (name + std::string(CODE_EXTENSION)), code);
    FileSystem::WriteAtomically(folder / SAVE_FILE, migrated.record.ToJson());
    // A member of a local is not moved by a plain return, so without the move the whole record
    // would be copied.
    return std::move(migrated.record);
}

// Each nullopt leaves the disk as it was. The slot's own record is looked for first, so a slot
// that has one never has its old file read.
std::optional<SaveGame> MigrateOldSaveGame(const SaveFolders& folders, std::string_view slot) {
    const engine::Path legacy = folders.LegacyRecord(slot);
    if (FileSystem::FileExists(folders.Slot(slot) / SAVE_FILE) || !FileSystem::FileExists(legacy))
        return std::nullopt;
    const std::string text = FileSystem::ReadText(legacy);
    // A blank file counts as no old save; handed to Parse it would throw instead.
    if (engine::Trim(text).empty())
        return std::nullopt;
    const OldSaveGame old = OldSaveGame::Parse(text);
    if (!IsOldSaveGame(old))
        return std::nullopt;
    return UpdateFromOldSaveGame(folders, old, slot);
}

} // namespace qeld
