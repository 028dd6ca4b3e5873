#include "saves/files/backups.h"

#include "engine/base/crypto.h"
#include "engine/base/files/json.h"
#include "engine/base/log.h"
#include "engine/base/ranges.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/files/save_limits.h"

#include <algorithm>
#include <ranges>

namespace qeld {

using engine::FileSystem;
using engine::IoError;
using engine::Path;

namespace {

constexpr std::string_view BACKUP_SUFFIX = "_backup";
constexpr std::string_view UNREADABLE_SUFFIX = "_unreadable";
// Told to a player who looks into the folder, too.
constexpr std::string_view SET_ASIDE_MARK = "set_aside.txt";
constexpr std::string_view SET_ASIDE_TEXT =
    "This copy was set aside before the cloud replaced the farm. It stays until you delete it.\n";
constexpr std::string_view RETIRED_SUFFIX = "_deleted";

struct Snapshot {
    std::int64_t number = 0;
    Path folder;

    auto operator<=>(const Snapshot&) const = default;
};

struct ReadableBackup {
    Path folder;
    engine::UtcTime playedUtc;
};

// A folder that is put together under a hidden name, and removed unless it was moved into its place.
class Staging {
public:
    Staging(const SaveFolders& folders, std::string_view name)
        : folder(folders.Backup() / fmt::format(".{}.{}.tmp", name, engine::NewGuid())) {}
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging() { Discard(folder); }

    static void Discard(const Path& folder) try {
        if (FileSystem::FolderExists(folder) || FileSystem::FileExists(folder))
            FileSystem::Remove(folder);
    } catch (const IoError& failure) {
        engine::LogWarning("{}", failure.what());
    }

    const Path folder;
};

// A file of the farm, and neither a staging file nor the mark of a set-aside copy.
bool IsFarmFile(const Path& file) {
    return !FileSystem::IsTemporaryFile(file) && !IsSetAsideMark(file);
}

Path FirstFreePath(const SaveFolders& folders, std::string_view name, std::string_view suffix,
                   std::int64_t number) {
    for (;; ++number) {
        Path path = folders.Backup() / fmt::format("{}{}{}", name, suffix, number);
        if (!FileSystem::FolderExists(path) && !FileSystem::FileExists(path))
            return path;
    }
}

// Oldest first.
std::vector<Snapshot> SnapshotsOf(const SaveFolders& folders, std::string_view name) {
    std::vector<Snapshot> snapshots;
    if (!FileSystem::FolderExists(folders.Backup()))
        return snapshots;
    for (const Path& folder : FileSystem::ListFolders(folders.Backup())) {
        if (const std::optional<std::int32_t> number = SnapshotNumber(folder.filename().native(), name))
            snapshots.push_back({*number, folder});
    }
    std::ranges::sort(snapshots);
    return snapshots;
}

// A snapshot with no farm in it restores nothing, and as the oldest it would be kept for ever.
bool HoldsAFarm(const Path& folder) try {
    const Path file = folder / SAVE_FILE;
    return FileSystem::FileExists(file) && SaveGame::Parse(FileSystem::ReadText(file));
} catch (const std::runtime_error&) {
    // A damaged snapshot stays: recovery passes over it, and someone may still want to read it.
    return true;
}

bool ReadsAsAFarm(const Path& folder) try {
    const Path file = folder / SAVE_FILE;
    return FileSystem::FileExists(file) && SaveGame::Parse(FileSystem::ReadText(file));
} catch (const std::runtime_error&) {
    return false;
}

// A snapshot can go when the gap before it is no larger than the two that follow, unless it is the
// newest that reads: snapshots of a damaged slot must never push out the copy that recovery needs.
std::optional<size_t> FindSuperfluous(const std::vector<Snapshot>& snapshots, std::optional<size_t> kept) {
    const auto gapBefore = [&](size_t i) { return snapshots[i].number - snapshots[i - 1].number; };
    for (size_t i = 1; i + 2 < snapshots.size(); ++i) {
        if (i != kept && gapBefore(i) <= gapBefore(i + 1) && gapBefore(i) <= gapBefore(i + 2))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> NewestThatReads(const std::vector<Snapshot>& snapshots) {
    for (size_t i = snapshots.size(); i-- > 0;) {
        if (ReadsAsAFarm(snapshots[i].folder))
            return i;
    }
    return std::nullopt;
}

bool RemoveSnapshot(const SaveFolders& folders, std::string_view name, const Path& folder) {
    try {
        // Out of the way first, so that half a deletion never passes for a snapshot.
        FileSystem::Move(folder, Staging(folders, name).folder);
        return true;
    } catch (const IoError& failure) {
        engine::LogWarning("Could not prune save backup '{}': {}", folder.string(), failure.what());
        return false;
    }
}

bool IsOlderThan(engine::UtcTime time, std::int64_t days) {
    constexpr std::int64_t TICKS_PER_DAY = engine::UtcTime::TICKS_PER_SECOND * 60 * 60 * 24;
    return time.ticks < engine::UtcTime::Now().ticks - days * TICKS_PER_DAY;
}

engine::UtcTime SetAsideTime(const Path& folder) {
    return FileSystem::LastWriteTime(folder / SET_ASIDE_MARK);
}

// Past the newest few, set-aside copies older than their bound go; never the newest copy that reads.
// Takes what it removed out of `snapshots`.
void ExpireSetAside(const SaveFolders& folders, std::string_view name, std::vector<Snapshot>& snapshots) {
    std::vector<Path> setAside;
    for (const Snapshot& snapshot : snapshots) {
        if (IsSetAside(snapshot.folder))
            setAside.push_back(snapshot.folder);
    }
    if (std::ssize(setAside) <= BackupBounds::NEWEST_SET_ASIDE_KEPT)
        return;
    setAside.resize(setAside.size() - BackupBounds::NEWEST_SET_ASIDE_KEPT);
    std::optional<Path> newestReadable;
    bool readableKnown = false;
    for (const Path& folder : setAside) {
        if (!IsOlderThan(SetAsideTime(folder), BackupBounds::SET_ASIDE_KEPT_DAYS))
            continue;
        if (!std::exchange(readableKnown, true)) {
            if (const std::optional<size_t> index = NewestThatReads(snapshots))
                newestReadable = snapshots[*index].folder;
        }
        if (folder == newestReadable || !RemoveSnapshot(folders, name, folder))
            continue;
        std::erase_if(snapshots, [&](const Snapshot& snapshot) { return snapshot.folder == folder; });
    }
}

// The name of a deleted slot's backups: "<slot>_deleted<K>".
bool IsRetiredFolder(const std::string& folderName) {
    const size_t suffix = folderName.rfind(RETIRED_SUFFIX);
    if (suffix == std::string::npos || suffix == 0)
        return false;
    const std::optional<std::int64_t> number =
        engine::ParseInteger(std::string_view(folderName).substr(suffix + RETIRED_SUFFIX.size()));
    return number && *number >= 0;
}

// A deleted slot's backups stay for a month from the deletion, which the folder's time tells: the folder is
// written once, as the backups move in.
void ExpireRetired(const SaveFolders& folders) {
    for (const Path& folder : FileSystem::ListFolders(folders.Backup())) {
        if (!IsRetiredFolder(folder.filename()) ||
            !IsOlderThan(FileSystem::LastWriteTime(folder), BackupBounds::DELETED_KEPT_DAYS))
            continue;
        try {
            engine::LogInfo("Removing {}, the backups of a save deleted more than {} days ago.",
                            folder.string(), BackupBounds::DELETED_KEPT_DAYS);
            const std::string folderName = folder.filename();
            FileSystem::Move(folder,
                             Staging(folders, folderName.substr(0, folderName.rfind(RETIRED_SUFFIX))).folder);
        } catch (const IoError& failure) {
            engine::LogWarning("Could not remove the backups of a deleted save '{}': {}", folder.string(),
                               failure.what());
        }
    }
}

void Thin(const SaveFolders& folders, std::string_view name, std::vector<Snapshot> snapshots) {
    ExpireSetAside(folders, name, snapshots);
    std::erase_if(snapshots, [](const Snapshot& snapshot) { return IsSetAside(snapshot.folder); });
    // Read only when a snapshot would go, for a record may take a while to parse.
    std::optional<std::optional<size_t>> kept;
    const auto next = [&]() -> std::optional<size_t> {
        if (snapshots.size() > 1 && !HoldsAFarm(snapshots.front().folder))
            return 0;
        if (!FindSuperfluous(snapshots, std::nullopt))
            return std::nullopt;
        if (!kept)
            kept = NewestThatReads(snapshots);
        return FindSuperfluous(snapshots, *kept);
    };
    while (const std::optional<size_t> index = next()) {
        if (!RemoveSnapshot(folders, name, snapshots[*index].folder))
            return;
        snapshots.erase(snapshots.begin() + static_cast<std::ptrdiff_t>(*index));
        if (kept && *kept && **kept > *index)
            --**kept;
    }
}

// Set-aside copies are numbered on with the others, and thinned never.
Path CreateBackupPath(const SaveFolders& folders, std::string_view name) {
    FileSystem::CreateFolders(folders.Backup());
    const std::vector<Snapshot> snapshots = SnapshotsOf(folders, name);
    Thin(folders, name, snapshots);
    ExpireRetired(folders);
    return FirstFreePath(folders, name, BACKUP_SUFFIX, snapshots.empty() ? 0 : snapshots.back().number + 1);
}

// A backup that the disk refuses is passed over like one that is damaged.
std::optional<ReadableBackup> NewestReadableBackup(const SaveFolders& folders, std::string_view name) {
    const std::vector<Snapshot> snapshots = SnapshotsOf(folders, name);
    for (const Snapshot& snapshot : std::views::reverse(snapshots)) {
        const Path file = snapshot.folder / SAVE_FILE;
        try {
            if (const auto save = FileSystem::FileExists(file) ? SaveGame::Parse(FileSystem::ReadText(file))
                                                               : std::nullopt) {
                const auto played = engine::UtcTime::ParseIso8601(save->lastPlayed);
                return ReadableBackup{snapshot.folder, played ? *played : FileSystem::LastWriteTime(file)};
            }
        } catch (const std::runtime_error& failure) {
            engine::LogWarning("The backup {} could not be read, trying an older one: {}",
                               snapshot.folder.string(), failure.what());
        }
    }
    return std::nullopt;
}

// Where the whole replacement of a slot waits while the slot moves out.
Path ReplacementPath(const SaveFolders& folders, std::string_view name) {
    return folders.Backup() / fmt::format(".{}.replacement", name);
}

// None for a file that is no text, as every file of a slot is. A disk that refuses the file throws
// engine::IoError: that ends the recovery rather than have the file pass for damaged.
std::optional<std::string> ReadIntact(const Path& file) {
    std::string bytes = FileSystem::ReadBytes(file);
    if (engine::ToUtf8(engine::ToUtf16(bytes)) != bytes)
        return std::nullopt;
    return bytes;
}

// The slot's own files that read, so that code newer than the backup stays. The record is not taken.
// Answers the names of the files that did not read.
std::vector<std::string> CopyIntactFiles(const Path& source, const Path& destination, bool isSlotFolder,
                                         bool recordTorn) {
    std::vector<std::string> damaged;
    FileSystem::CreateFolders(destination);
    for (const Path& file : FileSystem::ListFiles(source)) {
        if (FileSystem::IsTemporaryFile(file) || (isSlotFolder && file.filename() == SAVE_FILE))
            continue;
        const std::optional<std::string> bytes = ReadIntact(file);
        // The cut that emptied the record emptied the files written with it.
        if (bytes && !(recordTorn && bytes->empty())) {
            FileSystem::WriteNew(destination / file.filename(), *bytes);
        } else {
            engine::LogWarning("{} does not read, so it is kept aside.", file.string());
            damaged.push_back(file.filename());
        }
    }
    for (const Path& folder : FileSystem::ListFolders(source)) {
        if (FileSystem::IsPlainFolder(folder))
            CopyIntactFiles(folder, destination / folder.filename(), false, recordTorn);
    }
    FileSystem::FlushFolder(destination);
    return damaged;
}

// The backup's record, with its copy of each file that no longer reads in the slot. A file that the slot
// lacks stays away, because its window was closed or renamed since, unless the slot lost all its code.
void CopyFromBackup(const Path& backup, const Path& destination, std::span<const std::string> damaged) {
    const bool lostAllCode = ListCodeFiles(destination).empty();
    for (const Path& file : FileSystem::ListFiles(backup)) {
        const std::string fileName = file.filename();
        const bool wanted =
            fileName == SAVE_FILE || engine::Contains(damaged, fileName) || (lostAllCode && IsFarmFile(file));
        if (wanted && !FileSystem::FileExists(destination / fileName))
            FileSystem::WriteNew(destination / fileName, FileSystem::ReadBytes(file));
    }
}

void PrepareReplacement(const SaveFolders& folders, std::string_view name,
                        const std::optional<ReadableBackup>& backup) {
    const Staging staging(folders, name);
    const Path slot = folders.Slot(name);
    FileSystem::CreateFolders(staging.folder);
    const std::vector<std::string> damaged =
        FileSystem::FolderExists(slot)
            ? CopyIntactFiles(slot, staging.folder, true, HasTornRecord(folders, name))
            : std::vector<std::string>();
    if (backup)
        CopyFromBackup(backup->folder, staging.folder, damaged);
    else
        FileSystem::WriteNew(staging.folder / SAVE_FILE, "");
    FileSystem::FlushFolder(staging.folder);
    FileSystem::Remove(ReplacementPath(folders, name));
    FileSystem::Move(staging.folder, ReplacementPath(folders, name));
}

// What went back into the slot unchanged need not be kept aside as well: only the damage is.
void KeepOnlyTheDamage(const Path& kept, const Path& slot) {
    for (const Path& file : FileSystem::ListFiles(kept)) {
        engine::CallLogged([&] {
            const Path restored = slot / file.filename();
            if (FileSystem::FileExists(restored) &&
                FileSystem::ReadBytes(restored) == FileSystem::ReadBytes(file))
                FileSystem::Remove(file);
        });
    }
}

void KeepAside(const SaveFolders& folders, std::string_view name, const Path& kept) {
    const Path slot = folders.Slot(name);
    const bool legacyOnly = !FileSystem::FileExists(slot / SAVE_FILE);
    if (FileSystem::FolderExists(slot))
        FileSystem::Move(slot, kept);
    if (legacyOnly) {
        FileSystem::CreateFolders(kept);
        FileSystem::Move(folders.LegacyRecord(name), kept / SAVE_FILE);
    }
}

void PutBack(const SaveFolders& folders, std::string_view name, const Path& kept) try {
    if (FileSystem::FolderExists(kept))
        FileSystem::Move(kept, folders.Slot(name));
    Staging::Discard(ReplacementPath(folders, name));
} catch (const IoError& failure) {
    engine::LogWarning("The files of the save {} stay in {}: {}", name, kept.string(), failure.what());
}

Recovery Replace(const SaveFolders& folders, std::string_view name, const Path& kept) {
    const std::optional<ReadableBackup> backup = NewestReadableBackup(folders, name);
    PrepareReplacement(folders, name, backup);
    KeepAside(folders, name, kept);
    FileSystem::Move(ReplacementPath(folders, name), folders.Slot(name));
    Saved.Raise();
    if (backup)
        KeepOnlyTheDamage(kept, folders.Slot(name));
    if (!backup) {
        engine::LogWarning(
            "The save {} could not be read and no backup of it reads, so it starts as a new farm. "
            "Its files are kept in {}.",
            name, kept.string());
        return {ERecoveryOutcome::StartedAnew, std::nullopt, kept};
    }
    engine::LogWarning(
        "The save {} could not be read, so its record was restored from {}. What did not read is "
        "kept in {}.",
        name, backup->folder.string(), kept.string());
    return {ERecoveryOutcome::Restored, backup->playedUtc, kept};
}

// Into a new folder, without waiting for the disk. Adds each file and folder written to `written`, the
// folders after what they hold.
void CopyFolder(const Path& source, const Path& destination, std::vector<Path>& written) {
    FileSystem::CreateFolders(destination);
    for (const Path& file : FileSystem::ListFiles(source)) {
        if (FileSystem::IsPlainFile(file) && IsFarmFile(file)) {
            FileSystem::Write(destination / file.filename(), FileSystem::ReadBytes(file));
            written.push_back(destination / file.filename());
        }
    }
    for (const Path& folder : FileSystem::ListFolders(source)) {
        if (FileSystem::IsPlainFolder(folder))
            CopyFolder(folder, destination / folder.filename(), written);
    }
    written.push_back(destination);
}

void FlushAll(std::span<const Path> written) {
    for (const Path& path : written) {
        if (FileSystem::FolderExists(path))
            FileSystem::FlushFolder(path);
        else
            FileSystem::FlushFile(path);
    }
}

// A slot whose record is empty may still hold code that the player typed before its first save.
bool HoldsWhatTravels(const Path& slot) {
    return HoldsAFarm(slot) || !ListCodeFiles(slot).empty();
}

enum class ESnapshotKind { Ordinary, SetAside };

// The farm's files of both folders, and those of their sub-folders, are the same in name and bytes.
bool HoldSameFarmFiles(const Path& one, const Path& other) {
    const auto farmFiles = [](const Path& folder) {
        std::vector<std::string> names;
        for (const Path& file : FileSystem::ListFiles(folder)) {
            if (FileSystem::IsPlainFile(file) && IsFarmFile(file))
                names.push_back(file.filename());
        }
        std::ranges::sort(names);
        return names;
    };
    const auto subFolders = [](const Path& folder) {
        std::vector<std::string> names;
        for (const Path& child : FileSystem::ListFolders(folder)) {
            if (FileSystem::IsPlainFolder(child))
                names.push_back(child.filename());
        }
        std::ranges::sort(names);
        return names;
    };
    const std::vector<std::string> files = farmFiles(one);
    const std::vector<std::string> folders = subFolders(one);
    if (files != farmFiles(other) || folders != subFolders(other))
        return false;
    return std::ranges::all_of(files,
                               [&](const std::string& file) {
                                   return FileSystem::ReadBytes(one / file) ==
                                          FileSystem::ReadBytes(other / file);
                               }) &&
           std::ranges::all_of(folders, [&](const std::string& folder) {
               return HoldSameFarmFiles(one / folder, other / folder);
           });
}

// A second copy of what the newest set-aside copy already holds would keep nothing more.
bool IsSetAsideAlready(const SaveFolders& folders, std::string_view name, const Path& slot) {
    for (const Snapshot& snapshot : std::views::reverse(SnapshotsOf(folders, name))) {
        if (IsSetAside(snapshot.folder))
            return HoldSameFarmFiles(slot, snapshot.folder);
    }
    return false;
}

void TakeSnapshot(const SaveFolders& folders, std::string_view name, ESnapshotKind kind) {
    const Path slot = folders.Slot(name);
    const Path legacy = folders.LegacyRecord(name);
    if (!FileSystem::FolderExists(slot) && !FileSystem::FileExists(legacy))
        return;
    if (!FileSystem::FileExists(legacy) && !HoldsWhatTravels(slot))
        return;
    if (kind == ESnapshotKind::SetAside && !FileSystem::FileExists(legacy) &&
        IsSetAsideAlready(folders, name, slot))
        return;

    const Path destination = CreateBackupPath(folders, name);
    const Staging staging(folders, name);
    std::vector<Path> written;
    if (FileSystem::FolderExists(slot)) {
        CopyFolder(slot, staging.folder, written);
    } else {
        FileSystem::CreateFolders(staging.folder);
        written.push_back(staging.folder);
    }
    if (!FileSystem::FileExists(staging.folder / SAVE_FILE) && FileSystem::FileExists(legacy)) {
        FileSystem::WriteNew(staging.folder / SAVE_FILE, FileSystem::ReadBytes(legacy));
        written.insert(written.begin(), staging.folder / SAVE_FILE);
    }
    // Inside the copy before it takes its name, so that it is never an ordinary copy for a moment.
    if (kind == ESnapshotKind::SetAside) {
        FileSystem::WriteNew(staging.folder / SET_ASIDE_MARK, SET_ASIDE_TEXT);
        written.insert(written.begin(), staging.folder / SET_ASIDE_MARK);
    }
    // Every byte is on the disk before the copy takes its name: the slot may be replaced right after.
    FlushAll(written);
    FileSystem::Move(staging.folder, destination);
}

} // namespace

void CopyFolderDurably(const Path& source, const Path& destination) {
    std::vector<Path> written;
    CopyFolder(source, destination, written);
    FlushAll(written);
}

std::optional<std::int32_t> SnapshotNumber(std::string_view folderName, std::string_view name) {
    // In the exact letter case: "farm" and "Farm" can be two slots here, and must not restore each other.
    if (!folderName.starts_with(name) || !folderName.substr(name.size()).starts_with(BACKUP_SUFFIX))
        return std::nullopt;
    const std::optional<std::int64_t> number =
        engine::ParseInteger(folderName.substr(name.size() + BACKUP_SUFFIX.size()));
    if (!number || *number < 0 || !std::in_range<std::int32_t>(*number))
        return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

Path BackupRoot() {
    return GameSaves().Backup();
}

void CreateBackupSnapshot(const SaveFolders& folders, std::string_view name) {
    TakeSnapshot(folders, name, ESnapshotKind::Ordinary);
}

void SetAsideSnapshot(const SaveFolders& folders, std::string_view name) {
    TakeSnapshot(folders, name, ESnapshotKind::SetAside);
}

bool IsSetAside(const Path& folder) {
    return FileSystem::FileExists(folder / SET_ASIDE_MARK);
}

bool IsSetAsideMark(const Path& file) {
    return file.filename() == SET_ASIDE_MARK;
}

std::vector<Path> BackupsNewestFirst(const SaveFolders& folders, std::string_view name) {
    std::vector<Path> newestFirst;
    for (const Snapshot& snapshot : std::views::reverse(SnapshotsOf(folders, name)))
        newestFirst.push_back(snapshot.folder);
    return newestFirst;
}

Path NextUnreadablePath(const SaveFolders& folders, std::string_view name) {
    return FirstFreePath(folders, name, UNREADABLE_SUFFIX, 0);
}

bool TryCreateBackupSnapshot(const SaveFolders& folders, std::string_view name) try {
    CreateBackupSnapshot(folders, name);
    return true;
} catch (const IoError& failure) {
    engine::LogWarning("Could not take a backup of save '{}', saving without one: {}", name, failure.what());
    return false;
}

void RenameBackups(const SaveFolders& folders, std::string_view name, std::string_view newName) {
    RetireBackups(folders, newName);
    for (const Snapshot& snapshot : SnapshotsOf(folders, name))
        FileSystem::Move(snapshot.folder,
                         folders.Backup() / fmt::format("{}{}{}", newName, BACKUP_SUFFIX, snapshot.number));
}

void RetireBackups(const SaveFolders& folders, std::string_view name) {
    const std::vector<Snapshot> snapshots = SnapshotsOf(folders, name);
    if (snapshots.empty())
        return;
    const Path retired = FirstFreePath(folders, name, RETIRED_SUFFIX, 0);
    const Staging staging(folders, name);
    FileSystem::CreateFolders(staging.folder);
    for (const Snapshot& snapshot : snapshots)
        FileSystem::Move(snapshot.folder, staging.folder / snapshot.folder.filename());
    FileSystem::Move(staging.folder, retired);
}

bool HasTornRecord(const SaveFolders& folders, std::string_view name) {
    const Path record = folders.Slot(name) / SAVE_FILE;
    return FileSystem::FileExists(record) && FileSystem::FileSize(record) == 0 &&
           !ListCodeFiles(folders.Slot(name)).empty() && NewestReadableBackup(folders, name);
}

bool IsSaveDataUnreadable(const SaveFolders& folders, std::string_view name) try {
    if (HasTornRecord(folders, name))
        return true;
    // Past what a farm may hold: the slot is not opened, and neither read nor recovered over.
    if (FileSystem::FileSize(folders.Record(name)) > SaveLimits::MAX_SLOT_BYTES)
        return false;
    SaveGame::Parse(FileSystem::ReadText(folders.Record(name)));
    return false;
} catch (const engine::JsonError&) {
    return true;
} catch (const IoError&) {
    return false;
}

Recovery RecoverUnreadableSave(const SaveFolders& folders, std::string_view name) {
    if (!IsSaveDataUnreadable(folders, name))
        return {};
    const Path kept = FirstFreePath(folders, name, UNREADABLE_SUFFIX, 0);
    try {
        return Replace(folders, name, kept);
    } catch (const IoError& failure) {
        engine::LogWarning("The save {} could not be read and could not be recovered, it stays as it was: {}",
                           name, failure.what());
        PutBack(folders, name, kept);
        return {ERecoveryOutcome::Failed};
    }
}

void RemoveLeftoverStaging(const SaveFolders& folders, std::string_view name) {
    const std::string backupPrefix = fmt::format(".{}.", name);
    const auto isBackupStaging = [&](const Path& path) {
        const std::string fileName = path.filename();
        return FileSystem::IsTemporaryFile(path) && fileName.starts_with(backupPrefix) &&
               fileName.find('.', backupPrefix.size()) == fileName.size() - 4;
    };
    std::vector<Path> leftovers;
    const auto collect = [&](const Path& folder, auto list, auto isLeftover) {
        engine::CallLogged([&] {
            if (FileSystem::FolderExists(folder))
                std::ranges::copy_if(list(folder), std::back_inserter(leftovers), isLeftover);
        });
    };
    collect(folders.Slot(name), FileSystem::ListFiles, FileSystem::IsTemporaryFile);
    collect(folders.Backup(), FileSystem::ListFolders, isBackupStaging);
    for (const Path& leftover : leftovers) {
        engine::LogInfo("Removing {}, which a save that was cut short left behind.", leftover.string());
        Staging::Discard(leftover);
    }
}

void FinishInterruptedRecovery(const SaveFolders& folders, std::string_view name) {
    const Path slot = folders.Slot(name);
    if (!FileSystem::FolderExists(slot) && FileSystem::FolderExists(ReplacementPath(folders, name)))
        FileSystem::Move(ReplacementPath(folders, name), slot);
}

std::vector<std::string> SlotsInAnInterruptedRecovery(const SaveFolders& folders) {
    constexpr std::string_view REPLACEMENT = ".replacement";
    std::vector<std::string> slots;
    engine::CallLogged([&] {
        if (!FileSystem::FolderExists(folders.Backup()))
            return;
        for (const Path& folder : FileSystem::ListFolders(folders.Backup())) {
            const std::string name = folder.filename();
            if (name.size() > REPLACEMENT.size() + 1 && name.starts_with('.') && name.ends_with(REPLACEMENT))
                slots.push_back(name.substr(1, name.size() - 1 - REPLACEMENT.size()));
        }
    });
    return slots;
}

} // namespace qeld
