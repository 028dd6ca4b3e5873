#pragma once

#include "saves/files/code_file_repair.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"

#include <mutex>
#include <optional>

namespace qeld {

// The files of the slot that is being played.
//
// It exists only for a slot that could be read, which is what keeps a failed load from ever being saved over
// the player's files. Each file is replaced atomically; the set of them is not.
//
// The writes run on the save writer's worker while the main thread asks which texts are the game's own, so
// what the slot remembers of its files is taken under a lock. Its name changes only while nothing writes.
class OpenSlot {
public:
    // Creates the slot's folder when there is none; its record is first written by the first save. Throws
    // engine::IoError, or engine::JsonError for a damaged record.
    OpenSlot(SaveFolders folders, std::string name);
    // A slot of the game's own folders.
    explicit OpenSlot(std::string name) : OpenSlot(GameSaves(), std::move(name)) {}
    OpenSlot(const OpenSlot&) = delete;
    OpenSlot& operator=(const OpenSlot&) = delete;

    const SaveFolders folders;
    std::string name;
    // As they were read. There is no record in a new slot.
    std::optional<SaveGame> record;
    CodeTexts code;
    // What had to be mended in the code files before they were read.
    std::vector<CodeFileRepair> repairs;
    // The code files that the slot's limits kept from opening, which no window shows.
    LeftClosed closed;

    // Whether the window's file stays on the disk unopened, so that a new window of its name would save over
    // it.
    bool IsLeftClosed(std::string_view window) const;

    // Says that a window shows this file. Only a file that had a window is deleted for having none.
    void Adopt(const std::string& fileName);
    // Whether a file's text is what this game read from it or wrote to it last.
    bool IsOwnText(std::string_view fileName, std::string_view text) const;
    void NoteOutsideEdit(const std::string& fileName, std::string text);

    // These throw engine::IoError. The record's stamp moves to `now` only if it or the code has changed.
    void WriteSaveGame(SaveGame save, const CodeTexts& windows, engine::UtcTime now);
    void WriteCodeFiles(const CodeTexts& windows, std::string_view builtins);

private:
    engine::Path Folder() const { return folders.Slot(name); }
    engine::Path PathOf(std::string_view fileName) const;
    std::string LastPlayedFor(SaveGame save, const CodeTexts& windows, engine::UtcTime now) const;

    // Takes the text as the file's own, and gives what was taken so before, if any.
    std::optional<std::string> RememberOwn(const std::string& fileName, const std::string& text);

    mutable std::mutex remembered;
    CodeTexts ownFiles;
    CodeTexts codeAtLastStamp;
};

} // namespace qeld
