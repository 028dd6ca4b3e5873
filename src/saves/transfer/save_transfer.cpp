/*
 * Packs the files of a slot into an archive and takes picked files the other way, through a
 * staging folder. For an import, StageRead reads everything into memory, checks and cleans it
 * there, and writes only once nothing is left to refuse. Its result carries the refusal, the
 * chosen name and the cleaner's flags to Commit, which must come second and turns the folder into
 * a slot. Export applies the file name rule of Travels and gives a slot without a farm a new one
 * before it writes. Check and IsOlderSave tell the forms of a record apart by its top-level keys.
 */
#include "saves/transfer/save_transfer.h"

#include "core/file_names.h"
#include "engine/base/files/json.h"
#include "engine/base/log.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/transfer/zip_archive.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace qeld::SaveTransfer {

using engine::FileSystem;
using engine::Path;

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view SAVE_FIELDS[] = {
    "version", "unlocks", "items", "openFilePositions", "openDocPages", "dockedFiles", "minimizedFiles"};
// All four of these must be present to mark the oldest form, while a single one of SAVE_FIELDS is
// enough for the current one.
constexpr std::string_view OLDEST_FORM_FIELDS[] = {"items", "functionNames", "functionCode", "unlocks"};

// std::tm counts years from 1900 and months from 0, so 1 January 1980 is stored as 80, 0, 1. A
// tm_isdst of -1 leaves it to mktime to find out whether summer time applies.
std::time_t LocalTime(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The range of times that a zip entry can hold.
std::time_t ZipTime(engine::UtcTime modified) {
    // Both limits are local times, like the value they bound. A file from 1975 gets 1 January
    // 1980, and one from noon on 31 December 2107 gets the midnight before it.
    std::tm local = modified.ToLocalTime();
    const std::time_t time = std::mktime(&local);
    return std::clamp(time, LocalTime(1980, 1, 1), LocalTime(2107, 12, 31));
}

// An IoError is logged and goes no further, so a caller that needs the folder gone has to look
// again, as StageRead does.
void DeleteIfThere(const Path& folder) {
    try {
        if (FileSystem::FolderExists(folder) || FileSystem::FileExists(folder))
            FileSystem::Remove(folder);
    } catch (const engine::IoError& failure) {
        engine::LogWarning("Save transfer: {} could not be removed: {}", folder.string(), failure.what());
    }
}

// Empty text is a valid record: a new slot's, which holds no farm.
bool IsBlank(std::string_view saveJson) {
    while (saveJson.starts_with(BYTE_ORDER_MARK))
        saveJson.remove_prefix(BYTE_ORDER_MARK.size());
    return std::ranges::all_of(engine::ToUtf16(saveJson), [](char16_t c) { return engine::IsWhiteSpace(c); });
}

bool HasAll(const std::set<std::string>& keys, std::span<const std::string_view> wanted) {
    return std::ranges::all_of(wanted, [&](std::string_view key) { return keys.contains(std::string(key)); });
}

// The pointer leads into the list itself and holds only as long as the list is not changed; null
// means that no file has this name.
const std::string* FileNamed(const Files& files, std::string_view name) {
    const auto found = std::ranges::find(files, name, &Files::value_type::first);
    return found == files.end() ? nullptr : &found->second;
}

// Files flushed one after another wait for a commit of the disk's journal each, while files flushed side by
// side share commits: a thousand of them stage in a fraction of the time. Each is still flushed whole before
// the folder is, and so before the slot can appear. The first failure stops the writers and passes on.
void WriteNewSideBySide(std::span<const std::pair<Path, std::string_view>> writes) {
    constexpr size_t WRITERS = 4;
    std::atomic<size_t> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto write = [&] {
        // The atomic step hands each index to one writer only, so no file is written twice.
        for (size_t index; (index = next++) < writes.size();) {
            try {
                FileSystem::WriteNew(writes[index].first, writes[index].second);
            } catch (...) {
                const std::scoped_lock lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                // Moves the counter to the end, so the other writers finish the file they are at
                // and take no more. Steps beyond the end do no harm, as the loop only tests for
                // less than the size.
                next = writes.size();
            }
        }
    };
    {
        // The threads are joined when this block ends. The failure can therefore be read below
        // without the lock, and the variables captured by reference outlive their users.
        std::vector<std::jthread> writers;
        // Counting starts at 1 because the calling thread writes too: ten files get three extra
        // threads, a single file none.
        for (size_t writer = 1; writer < std::min(WRITERS, writes.size()); ++writer)
            writers.emplace_back(write);
        write();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void WriteStaged(const Path& staging, const Files& files, const std::string& cleanedSave) {
    FileSystem::CreateFolders(staging);
    // The views point into the files and the cleaned record, which both have to stay unchanged
    // until the writers are done.
    std::vector<std::pair<Path, std::string_view>> writes;
    for (const auto& [name, bytes] : files)
        writes.emplace_back(staging / name, name == SAVE_FILE ? cleanedSave : bytes);
    // A source without a record still gets one, so the staged folder has its "save.json" in either
    // case.
    if (!FileNamed(files, SAVE_FILE))
        writes.emplace_back(staging / SAVE_FILE, cleanedSave);
    WriteNewSideBySide(writes);
    FileSystem::FlushFolder(staging);
    // The parent holds the entry of the staging folder itself, so it is flushed after the folder's
    // contents.
    FileSystem::FlushFolder(staging.parent_path());
}

// A slot that was never played keeps an empty record, which would import as no farm at all. Its archive
// holds the farm that it opens as: a record with no research and the empty window that a new farm starts
// with.
void AddANewFarmWhereNoneIs(std::vector<ZipArchive::File>& files) {
    const auto record = std::ranges::find(files, SAVE_FILE, &ZipArchive::File::name);
    if (record != files.end() && !IsBlank(record->bytes))
        return;
    const std::time_t now = ZipTime(engine::UtcTime::Now());
    const std::string newFarm = SaveGame{.version = SaveGame::CURRENT_VERSION}.ToJson();
    if (record != files.end())
        record->bytes = newFarm;
    else
        files.push_back({std::string(SAVE_FILE), newFarm, now});
    // A size of 1 means that the record is the only file. A slot that has code files keeps just
    // those and gets no extra window.
    if (files.size() == 1)
        files.push_back({std::string(NEW_FARM_WINDOW) + std::string(CODE_EXTENSION), "", now});
}

Staged StageRead(const Path& picked, std::span<const std::string> names, std::string_view defaultName,
                 const Path& staging, const SaveCleaner& cleaner) {
    DeleteIfThere(staging);
    // A folder that would not go must never take files of this import into a new slot.
    if (FileSystem::FolderExists(staging) || FileSystem::FileExists(staging))
        return {ERefusal::Failed};
    std::string sourceName;
    Files files;
    if (const ERefusal refusal = Read(picked, sourceName, files); refusal != ERefusal::None)
        return {refusal};
    // A missing record is treated as empty text from here on: Check lets it pass and the cleaner
    // answers with an empty record.
    const std::string* saveJson = FileNamed(files, SAVE_FILE);
    if (const ERefusal refusal = Check(saveJson ? *saveJson : ""); refusal != ERefusal::None)
        return {refusal};
    for (const auto& [name, bytes] : files) {
        if (name != SAVE_FILE && NestsTooDeep(engine::ToUtf16(bytes)))
            return {ERefusal::NoSave};
    }
    // The cleaner throws for text that it cannot parse; Stage catches that.
    const SaveCleaner::Cleaned cleaned = cleaner.Clean(saveJson ? *saveJson : "");
    if (!cleaned.Text)
        return {ERefusal::NoSave};
    // Nothing is written before this point, so the refusals above leave no staged files to clear
    // away.
    WriteStaged(staging, files, *cleaned.Text);
    return {ERefusal::None, NameFor(sourceName, names, defaultName), cleaned.Changes};
}

} // namespace

bool Travels(std::string_view fileName) {
    if (fileName == SAVE_FILE)
        return true;
    // The game's built-in code file stays out by name although its extension fits. For the others,
    // the part before the extension must be a valid code file name.
    if (!fileName.ends_with(CODE_EXTENSION) || fileName == BUILTINS_FILE)
        return false;
    return IsValidCodeFileName(fileName.substr(0, fileName.size() - CODE_EXTENSION.size()));
}

void Export(const Path& saveFolder, const Path& zipPath) {
    if (!FileSystem::IsPlainFolder(saveFolder))
        throw std::runtime_error(saveFolder.string() +
                                 " is no folder of a farm, or a link to one elsewhere.");
    std::vector<ZipArchive::File> files;
    for (const Path& file : FileSystem::ListFiles(saveFolder)) {
        // The name is tested first, so files that do not travel are never read.
        if (Travels(file.filename().native()) && FileSystem::IsPlainFile(file))
            files.push_back(
                {file.filename(), FileSystem::ReadBytes(file), ZipTime(FileSystem::LastWriteTime(file))});
    }
    AddANewFarmWhereNoneIs(files);
    const std::string archive = ZipArchive::Write(files);
    FileSystem::CreateFolders(zipPath.parent_path());
    FileSystem::WriteAtomically(zipPath, archive);
}

Path StagingFolder() {
    return GetPathOfSaveDirectory(STAGING);
}

Staged Stage(const Path& picked, std::span<const std::string> names, std::string_view defaultName,
             const Path& staging, const SaveCleaner& cleaner) {
    try {
        return StageRead(picked, names, defaultName, staging, cleaner);
    } catch (const std::exception& failure) {
        // Writing may have stopped halfway, so the folder is deleted along with the log entry; a
        // later Commit cannot then pick up a partial import.
        engine::LogWarning("Save transfer: the import could not be read: {}", failure.what());
        DeleteIfThere(staging);
        return {ERefusal::Failed};
    }
}

Staged Stage(const Path& picked, std::span<const std::string> names, std::string_view defaultName) {
    return Stage(picked, names, defaultName, StagingFolder(), SaveCleaner::OfGame());
}

bool Commit(const Staged& staged) {
    if (staged.Refusal != ERefusal::None || !staged.Name)
        return false;
    // The rename works on the fixed STAGING folder, so this fits only imports that were staged in
    // StagingFolder().
    if (RenameSave(STAGING, *staged.Name))
        return true;
    DeleteIfThere(StagingFolder());
    return false;
}

ERefusal Check(std::string_view saveJson) {
    if (IsBlank(saveJson))
        return ERefusal::None;
    std::string_view text = saveJson;
    while (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    SaveGame record;
    try {
        // The parsed record supplies the version, the scan below the keys. Text has to get through
        // both to count as a save.
        record = SaveGame::Read(text);
    } catch (const engine::JsonError&) {
        return ERefusal::NoSave;
    }
    const std::optional<std::set<std::string>> keys = SaveCleaner::FieldsOf(text);
    if (!keys)
        return ERefusal::NoSave;
    // This test must come before the next one: "items" and "unlocks" are in both lists, so a
    // record of the oldest form would otherwise pass as a current one.
    if (HasAll(*keys, OLDEST_FORM_FIELDS))
        return ERefusal::Older;
    // One known key is enough: {"items": []} is accepted, {"other": 1} is no save. A version above
    // the current one is answered with Newer, an equal or lower one is let through.
    if (std::ranges::any_of(SAVE_FIELDS,
                            [&](std::string_view key) { return keys->contains(std::string(key)); }))
        return record.version > SaveGame::CURRENT_VERSION ? ERefusal::Newer : ERefusal::None;
    return ERefusal::NoSave;
}

bool IsOlderSave(std::string_view json) {
    constexpr std::string_view BESIDE_ITS_FOLDER_FIELDS[] = {
        "items", "dockedFiles", "minimizedFiles", "openFilePositions", "docsPos", "openDocsPage", "unlocks"};
    const std::optional<std::set<std::string>> keys = SaveCleaner::FieldsOf(json);
    if (!keys)
        return false;
    // The second form has all seven keys and no "version"; with a version the same keys do not
    // count as older.
    return HasAll(*keys, OLDEST_FORM_FIELDS) ||
           (HasAll(*keys, BESIDE_ITS_FOLDER_FIELDS) && !keys->contains("version"));
}

std::string NameFor(std::string_view sourceName, std::span<const std::string> names,
                    std::string_view defaultName) {
    std::string name =
        LoadScreenSaves::Cut(engine::ToUtf8(LoadScreenSaves::Filter(engine::ToUtf16(sourceName))));
    // A source name that is no valid slot name even after filtering and cutting gives way to the
    // default.
    if (!IsValidSlotName(name))
        name = std::string(defaultName);
    const auto taken = [&](std::string_view candidate) {
        return std::ranges::any_of(
            names, [&](const std::string& other) { return engine::IsSameFileName(other, candidate); });
    };
    if (!taken(name))
        return name;
    const std::u16string wide = engine::ToUtf16(name);
    // Numbering starts at 2: if "Farm" and "Farm (2)" are taken, the answer is "Farm (3)".
    for (int k = 2;; ++k) {
        const std::u16string suffix = engine::ToUtf16(fmt::format(" ({})", k));
        // Each round starts from the whole name again, so the cuts for earlier suffixes do not add
        // up.
        std::u16string stem = wide;
        if (stem.size() + suffix.size() > LoadScreenSaves::MAX_NAME_LENGTH) {
            // Lengths are in UTF-16 units, so " (2)" takes 4 of them from the limit. The min keeps
            // the unsigned subtraction from wrapping round.
            const size_t room =
                LoadScreenSaves::MAX_NAME_LENGTH - std::min(suffix.size(), LoadScreenSaves::MAX_NAME_LENGTH);
            // The cut spares characters made of two units, and the trim removes a space left at
            // the end, which would otherwise double the one in the suffix.
            stem = std::u16string(engine::Trim(engine::CutAtCodePoint(wide, room)));
        }
        const std::string candidate = engine::ToUtf8(stem + suffix);
        if (!taken(candidate) && IsValidSlotName(candidate))
            return candidate;
    }
}

} // namespace qeld::SaveTransfer
