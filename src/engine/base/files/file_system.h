#pragma once

#include "engine/base/utc_time.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qeld::engine {

using Path = std::filesystem::path;

class IoError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
    IoError(const std::string& message, std::error_code cause) : runtime_error(message), cause(cause) {}

    // Whether the system refused the access, as for a read-only folder, rather than failed at it.
    bool IsRefused() const;

    // Empty when the failure came from elsewhere than the system.
    std::error_code cause;
};

// The one way to the disk, for any thread. Whatever fails throws IoError.
class FileSystem {
public:
    // The persistent data folder, which the host chooses before the game starts. Empty without a host.
    static Path DataFolder();
    static void SetDataFolder(Path folder);
    // Where files go that the app may lose, such as an archive on its way to the player.
    static Path CacheFolder();
    static void SetCacheFolder(Path folder);

    static bool FileExists(const Path& path);
    static bool FolderExists(const Path& path);
    // A regular file, and no link to one.
    static bool IsPlainFile(const Path& path);
    // A folder, and no link to one.
    static bool IsPlainFolder(const Path& path);
    static UtcTime LastWriteTime(const Path& path);
    static std::uintmax_t FileSize(const Path& path);
    // Whole paths, sorted by their bytes.
    static std::vector<Path> ListFiles(const Path& folder);
    static std::vector<Path> ListFolders(const Path& folder);

    static std::string ReadBytes(const Path& path);
    // At most `length` bytes from `offset` on; fewer at the end of the file.
    static std::string ReadRange(const Path& path, std::uint64_t offset, size_t length);
    // Valid UTF-8: a leading byte-order mark is dropped and malformed bytes become U+FFFD.
    static std::string ReadText(const Path& path);

    // In place and without waiting for the disk: for files that may be lost.
    static void Write(const Path& path, std::string_view bytes);
    static void Append(const Path& path, std::string_view bytes);
    // On the disk when it returns. Fails when the file exists.
    static void WriteNew(const Path& path, std::string_view bytes);
    // Leaves either the old bytes or the new ones, whenever it fails or the process dies. It writes to
    // ".<name>.<32 digits>.tmp" beside the target, which only a kill leaves behind.
    static void WriteAtomically(const Path& path, std::string_view bytes);
    static bool IsTemporaryFile(const Path& path);
    // For a format whose readers recover a cut-off write from its temporary file: writes `temporary` whole,
    // flushes it, then moves it over `path`. A failed write leaves the partial temporary file behind.
    static void WriteReplacing(const Path& path, const Path& temporary, std::string_view bytes);
    static void SetLastWriteTime(const Path& path, UtcTime time);

    // The folders made are on the disk when it returns.
    static void CreateFolders(const Path& folder);
    // Puts the folder's list of files on the disk, so that files written into it survive a power cut.
    static void FlushFolder(const Path& folder);
    // Puts a file written without waiting on the disk. Writing many files first and flushing them after lets
    // the disk take them together.
    static void FlushFile(const Path& path);
    // Moves a file or a folder. Fails when the target exists.
    static void Move(const Path& from, const Path& to);
    // Removes a file or a whole tree; one that is not there is no failure.
    static void Remove(const Path& path);
};

enum class LockWait { UntilFree, Never };

// Holds an exclusive lock on a file, which it creates, for as long as it lives: for processes that share a
// folder. Waits while another holds it, or fails at once with EWOULDBLOCK.
class FileLock {
public:
    explicit FileLock(const Path& path, LockWait wait = LockWait::UntilFree);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    int descriptor = -1;
};

enum class FileOperation { Read, List, Open, Write, Flush, Rename, CreateFolder, Remove };

// While it lives, every operation for which `shouldFail` answers true fails as a broken disk would make it.
// A failing write leaves half of its bytes.
class FileFaults {
public:
    using Predicate = std::function<bool(FileOperation, const Path&)>;

    // With an `error`, each fails at once with that code of the system, as a refusal does.
    explicit FileFaults(Predicate shouldFail, int error = 0);
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;
    ~FileFaults();
};

// While it lives, every write of a new file, flush or rename for which `isLost` answers true is reported
// done and never happens, as on a disk whose cache lies: the new file is not there, the flush keeps nothing
// through a power cut, and both names stay as they were. For tests of what a lying disk costs.
class LostFileChanges {
public:
    explicit LostFileChanges(FileFaults::Predicate isLost);
    LostFileChanges(const LostFileChanges&) = delete;
    LostFileChanges& operator=(const LostFileChanges&) = delete;
    ~LostFileChanges();
};

} // namespace qeld::engine
