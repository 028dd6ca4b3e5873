#pragma once

#include "engine/base/files/file_system.h"
#include "saves/files/save_folders.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A slot is copied before every save, and the copies are thinned so that the gaps between them grow with
// their age: ten are left of a hundred. A slot that no longer reads comes back from the newest that does.
//
// A copy taken before the cloud replaces or clears the slot is set aside: it may hold the only version of
// a farm that never reached the cloud, so thinning passes over it. It is numbered among the others and
// marked by a file inside it, which no copy carries on; the mark's time is when it was set aside. The
// newest few of a slot stay whatever their age, older ones for a month, and a copy of the same files as the
// newest is not made again. A deleted slot's backups stay for a month from its deletion.
//
// No bound ever removes the newest copy of a slot that reads: recovery may need it.
namespace qeld {

struct BackupBounds {
    static constexpr int NEWEST_SET_ASIDE_KEPT = 3;
    static constexpr std::int64_t SET_ASIDE_KEPT_DAYS = 30;
    static constexpr std::int64_t DELETED_KEPT_DAYS = 30;
};

// The game's backup folder, as `GameSaves` names it.
engine::Path BackupRoot();

// Copies a folder so that all of it is on the disk when it returns, and the copy can be moved into the
// place of what it replaces. Links and staging files are left out. The destination is new.
void CopyFolderDurably(const engine::Path& source, const engine::Path& destination);

// Does nothing for a slot that does not exist or holds neither a farm nor code yet. The first throws
// engine::IoError, the second logs it and answers false.
void CreateBackupSnapshot(const SaveFolders& folders, std::string_view name);
bool TryCreateBackupSnapshot(const SaveFolders& folders, std::string_view name);
// The same, for a copy that is set aside. Throws engine::IoError.
void SetAsideSnapshot(const SaveFolders& folders, std::string_view name);
// Whether the copy in `folder` was set aside, and whether a file is the mark that says so, which no copy of
// the farm carries on.
bool IsSetAside(const engine::Path& folder);
bool IsSetAsideMark(const engine::Path& file);

// The number of one of the slot's snapshots, "<slot>_backup<N>", from its folder's name; none for any other
// folder, and for a number that is negative or beyond 32 bits.
std::optional<std::int32_t> SnapshotNumber(std::string_view folderName, std::string_view name);
// The slot's snapshots, newest first.
std::vector<engine::Path> BackupsNewestFirst(const SaveFolders& folders, std::string_view name);
// Where the next folder of the slot's files that do not read goes; nothing is there yet.
engine::Path NextUnreadablePath(const SaveFolders& folders, std::string_view name);

// A renamed slot takes its snapshots along; what a slot of the new name left behind is retired first.
void RenameBackups(const SaveFolders& folders, std::string_view name, std::string_view newName);
// Moves the snapshots of a deleted slot into "<slot>_deleted<N>", where a new slot of that name does not
// take them for its own.
void RetireBackups(const SaveFolders& folders, std::string_view name);

// Whether the record can be read from the disk but is no save, or is torn.
bool IsSaveDataUnreadable(const SaveFolders& folders, std::string_view name);
// An empty record beside code, in a slot with a backup that reads: a power cut left it so, since a slot
// gets code only after its first save. Without a backup it opens as a new farm with its code.
bool HasTornRecord(const SaveFolders& folders, std::string_view name);

enum class ERecoveryOutcome { NotNeeded, Restored, StartedAnew, Failed };

struct Recovery {
    ERecoveryOutcome Outcome = ERecoveryOutcome::NotNeeded;
    std::optional<engine::UtcTime> BackupPlayedUtc;
    // The folder that now holds the unreadable files.
    std::optional<engine::Path> KeptAside;
};

// Moves an unreadable slot aside, and puts back its files that still read with the record of its newest
// readable backup, or an empty record; a file that no longer reads comes from that backup too, and so does
// all the backup's code when the slot has none left. Only what did not read stays aside after a restore. When
// that fails the slot stays as it was. Never throws.
Recovery RecoverUnreadableSave(const SaveFolders& folders, std::string_view name);

// Removes what a save or a backup of the slot was putting together when the app was killed: staging files
// in the slot's folder and staging folders of its backups. Nothing else is touched. Never throws.
void RemoveLeftoverStaging(const SaveFolders& folders, std::string_view name);

// Completes a recovery during which the app died, after the old slot had gone and before the new one came.
void FinishInterruptedRecovery(const SaveFolders& folders, std::string_view name);
// The slots whose recovery the app died in, whose folders may be gone. Never throws.
std::vector<std::string> SlotsInAnInterruptedRecovery(const SaveFolders& folders);

} // namespace qeld
