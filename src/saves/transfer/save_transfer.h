#pragma once

#include "engine/base/files/file_system.h"
#include "saves/files/save_limits.h"
#include "saves/transfer/save_cleaner.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Carries a slot out of the device as a zip, and brings one in from a zip or a folder.
//
// An import is two steps. Stage reads what was picked, refuses what is no save of the current form, is too
// large or nests too deeply to parse safely, cleans its record and writes it all into the staging folder
// ".import" inside "Saves", flushed. Commit then renames that folder into a new slot, and a slot that took
// the name meanwhile makes it fail rather than be overwritten. Nothing here ever writes outside the staging
// folder and the export's own archive, so a failure at any point leaves the slots as they were.
namespace qeld::SaveTransfer {

inline constexpr std::string_view STAGING = ".import";
// The limits of every farm, wherever it comes from.
inline constexpr size_t MAX_FILES = SaveLimits::MAX_SLOT_FILES;
inline constexpr std::uint64_t MAX_BYTES = SaveLimits::MAX_SLOT_BYTES;
inline constexpr int MAX_NESTING = 100;

enum class ERefusal { None, Newer, NoSave, TooLarge, Older, Failed };

struct Staged {
    ERefusal Refusal = ERefusal::None;
    // The name that the slot will get.
    std::optional<std::string> Name;
    unsigned Changes = SaveCleaner::None;
};

// Names without folders, with the bytes as read.
using Files = std::vector<std::pair<std::string, std::string>>;

// Whether a file of a slot's folder goes into an export and comes in with an import.
bool Travels(std::string_view fileName);

// Writes the archive atomically. Throws engine::IoError and std::runtime_error.
void Export(const engine::Path& saveFolder, const engine::Path& zipPath);

engine::Path StagingFolder();
// Never throws: a failure is logged and answers Failed, with the staging folder gone.
Staged Stage(const engine::Path& picked, std::span<const std::string> names, std::string_view defaultName,
             const engine::Path& staging, const SaveCleaner& cleaner);
Staged Stage(const engine::Path& picked, std::span<const std::string> names, std::string_view defaultName);
// On the main thread. False leaves no staging folder behind.
bool Commit(const Staged& staged);

ERefusal Read(const engine::Path& picked, std::string& sourceName, Files& files);
ERefusal ReadFolder(const engine::Path& picked, std::string& sourceName, Files& files);
ERefusal ReadZip(const engine::Path& picked, std::string& sourceName, Files& files);
// Of the bytes of "save.json".
ERefusal Check(std::string_view saveJson);
bool IsOlderSave(std::string_view json);

std::string NameFor(std::string_view sourceName, std::span<const std::string> names,
                    std::string_view defaultName);

// Whether a code file nests brackets, indentation, elif chains or operators beyond what the parser may
// safely be given.
bool NestsTooDeep(std::u16string_view code);

} // namespace qeld::SaveTransfer
