/*
 * Does the disk work behind FileSystem, including writes that last through a power cut, and lets
 * failures and lost changes be simulated. File contents pass through OpenFile, while Rename and
 * FlushFolder see to the names. Attempt announces an operation to the power-cut hooks and then
 * throws if the installed fault predicate picks it. The folders and predicates are shared state
 * under stateMutex.
 */
#include "engine/base/files/file_system.h"

#include "engine/base/crypto.h"
#include "engine/base/files/power_cut.h"
#include "engine/base/text/unicode.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <ranges>
#include <utility>

namespace qeld::engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr size_t GUID_DIGITS = 32;
constexpr mode_t FILE_MODE = 0666;

std::mutex stateMutex;
Path dataFolder;
Path cacheFolder;
// An operation picked by faults throws; one picked by lost returns as if done, while the disk
// stays as it was.
FileFaults::Predicate faults;
FileFaults::Predicate lost;
// 0 for a broken disk.
std::atomic<int> faultError = 0;

[[noreturn]] void Fail(const Path& path, std::error_code error) {
    throw IoError(fmt::format("{}: {}", path.string(), error.message()), error);
}

// The default argument is evaluated at each call, so Fail(path) reports errno as it stands there.
[[noreturn]] void Fail(const Path& path, int error = errno) {
    Fail(path, std::error_code(error, std::generic_category()));
}

} // namespace

bool IoError::IsRefused() const {
    return cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted ||
           cause == std::errc::read_only_file_system;
}

namespace {

bool IsFaulty(FileOperation operation, const Path& path) {
    // The predicate is copied under the lock and called after its release, so it may itself use
    // functions that take stateMutex, which is not recursive.
    std::unique_lock lock(stateMutex);
    const FileFaults::Predicate shouldFail = faults;
    lock.unlock();
    return shouldFail && shouldFail(operation, path);
}

bool IsLost(FileOperation operation, const Path& path) {
    std::unique_lock lock(stateMutex);
    const FileFaults::Predicate isLost = lost;
    lock.unlock();
    return isLost && isLost(operation, path);
}

void Attempt(FileOperation operation, const Path& path) {
    power_cut_hooks::Before(operation, path);
    if (IsFaulty(operation, path))
        Fail(path, faultError ? faultError.load() : EIO);
}

// Runs a std::filesystem call that reports through an error code.
template <class Call>
auto Checked(const Path& path, Call call) {
    std::error_code error;
    auto result = call(error);
    if (error)
        Fail(path, error);
    return result;
}

// Owns one descriptor and closes it however the scope is left. Writers call Close themselves,
// because the destructor ignores what close reports.
class OpenFile {
public:
    OpenFile(const Path& path, int flags) : path(path) {
        // O_RDONLY is 0 on Linux and cannot be tested as a bit, hence the comparison with the
        // whole value.
        Attempt(flags == O_RDONLY ? FileOperation::Read : FileOperation::Open, path);
        const bool watched = (flags & O_CREAT) && power_cut_hooks::IsLive();
        // This has to be asked before open, which may create the file. The hooks can then tell a
        // new file from one that was emptied.
        const bool existed = watched && access(path.c_str(), F_OK) == 0;
        descriptor = open(path.c_str(), flags | O_CLOEXEC, FILE_MODE);
        if (descriptor < 0)
            Fail(path);
        if (watched && !existed)
            power_cut_hooks::Created(path);
        else if (watched && (flags & O_TRUNC))
            power_cut_hooks::Truncated(path);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0)
            close(descriptor);
    }

    // Some file systems report a failed write only here.
    void Close() {
        // The descriptor is given up before the result is known, so the destructor cannot close
        // the same number again after another thread has reused it. Linux releases it even when
        // close reports EINTR.
        const int result = close(std::exchange(descriptor, -1));
        if (result != 0 && errno != EINTR)
            Fail(path);
    }

    std::string ReadRange(std::uint64_t offset, size_t length) {
        std::string bytes(length, '\0');
        size_t done = 0;
        // pread may return less than was asked, so this goes on until the range is full or 0 marks
        // the end of the file. Asking for 100 bytes at offset 950 of a 1000-byte file gives 50.
        while (done < length) {
            const ssize_t count =
                pread(descriptor, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
            if (count == 0)
                break;
            if (count > 0)
                done += static_cast<size_t>(count);
            else if (errno != EINTR)
                Fail(path);
        }
        bytes.resize(done);
        return bytes;
    }

    std::string ReadAll() {
        std::string bytes;
        char buffer[16384];
        // Only 0, the end of the file, ends the loop. A count of -1 enters the body, where an
        // interrupted read is tried again.
        while (const ssize_t count = read(descriptor, buffer, sizeof buffer)) {
            if (count > 0)
                bytes.append(buffer, count);
            else if (errno != EINTR)
                Fail(path);
        }
        return bytes;
    }

    void Write(std::string_view bytes) {
        power_cut_hooks::Before(FileOperation::Write, path);
        const bool faulty = IsFaulty(FileOperation::Write, path);
        // With an error number set, the fault strikes before anything is written.
        if (faulty && faultError)
            Fail(path, faultError);
        // Without one, the fault acts as a disk that fills up midway: of 5 bytes, 5 / 2 = 2 are
        // cut, 3 are written, and then ENOSPC is thrown.
        if (faulty)
            bytes.remove_suffix(bytes.size() / 2);
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(count);
            else if (errno != EINTR)
                Fail(path);
        }
        if (faulty)
            Fail(path, ENOSPC);
    }

    void Flush() {
        Attempt(FileOperation::Flush, path);
        // A lost flush is not reported to the hooks as flushed either.
        if (IsLost(FileOperation::Flush, path))
            return;
        if (fsync(descriptor) != 0)
            Fail(path);
        power_cut_hooks::FileFlushed(path);
    }

private:
    Path path;
    int descriptor = -1;
};

// Makes a rename last through a power cut. A failure leaves the rename done, but not surely on the disk.
void Rename(const Path& from, const Path& to) {
    Attempt(FileOperation::Rename, to);
    // The old name stays in place, yet the caller sees success.
    if (IsLost(FileOperation::Rename, to))
        return;
    // An existing file at the target is replaced in one step, so its name is never absent in
    // between.
    if (rename(from.c_str(), to.c_str()) != 0)
        Fail(to);
    FileSystem::FlushFolder(to.parent_path());
    // Else the name may come back where it was too.
    if (from.parent_path() != to.parent_path())
        FileSystem::FlushFolder(from.parent_path());
}

std::vector<Path> List(const Path& folder, bool (*wanted)(const Path&)) {
    Attempt(FileOperation::List, folder);
    std::vector<Path> paths;
    std::error_code error;
    // The error-code forms make a failure end the loop, so that it is thrown below as an IoError
    // and not as a filesystem_error.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (wanted(entry->path()))
            paths.push_back(entry->path());
    }
    if (error)
        Fail(folder, error);
    // Directory iteration has no specified order; sorting gives callers a stable one.
    std::ranges::sort(paths);
    return paths;
}

} // namespace

Path FileSystem::DataFolder() {
    const std::scoped_lock lock(stateMutex);
    return dataFolder;
}

void FileSystem::SetDataFolder(Path folder) {
    const std::scoped_lock lock(stateMutex);
    dataFolder = std::move(folder);
}

Path FileSystem::CacheFolder() {
    const std::scoped_lock lock(stateMutex);
    return cacheFolder;
}

void FileSystem::SetCacheFolder(Path folder) {
    const std::scoped_lock lock(stateMutex);
    cacheFolder = std::move(folder);
}

// Does not follow links: a symbolic link to a file gives false here but true from FileExists. A
// missing path gives false as well.
bool FileSystem::IsPlainFile(const Path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

bool FileSystem::IsPlainFolder(const Path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

bool FileSystem::FileExists(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FileSystem::FolderExists(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

UtcTime FileSystem::LastWriteTime(const Path& path) {
    const auto time = Checked(path, [&](auto& error) { return fs::last_write_time(path, error); });
    return UtcTime::From(std::chrono::file_clock::to_sys(time));
}

std::uintmax_t FileSystem::FileSize(const Path& path) {
    return Checked(path, [&](auto& error) { return fs::file_size(path, error); });
}

std::vector<Path> FileSystem::ListFiles(const Path& folder) {
    return List(folder, FileExists);
}

std::vector<Path> FileSystem::ListFolders(const Path& folder) {
    return List(folder, FolderExists);
}

std::string FileSystem::ReadBytes(const Path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

std::string FileSystem::ReadRange(const Path& path, std::uint64_t offset, size_t length) {
    return OpenFile(path, O_RDONLY).ReadRange(offset, length);
}

std::string FileSystem::ReadText(const Path& path) {
    std::string bytes = ReadBytes(path);
    if (bytes.starts_with(BYTE_ORDER_MARK))
        bytes.erase(0, BYTE_ORDER_MARK.size());
    return ToUtf8(ToUtf16(bytes));
}

void FileSystem::Write(const Path& path, std::string_view bytes) {
    // The old contents go as soon as the file opens, and nothing is flushed. Where a failure must
    // leave the old contents whole, use WriteAtomically.
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    file.Write(bytes);
    file.Close();
}

void FileSystem::Append(const Path& path, std::string_view bytes) {
    // O_APPEND makes each write land at the current end of the file, even if another writer has
    // lengthened it since the open.
    OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
    file.Write(bytes);
    file.Close();
}

void FileSystem::WriteNew(const Path& path, std::string_view bytes) {
    // A lost write creates no file at all, but Attempt still runs the hook and can still throw.
    if (IsLost(FileOperation::Write, path))
        return Attempt(FileOperation::Write, path);
    // O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file is never
    // overwritten.
    OpenFile file(path, O_WRONLY | O_CREAT | O_EXCL);
    file.Write(bytes);
    // The flush comes before any rename by WriteAtomically, so the final name cannot reach the
    // disk ahead of the contents.
    file.Flush();
    file.Close();
}

void FileSystem::WriteAtomically(const Path& path, std::string_view bytes) {
    // The temporary file sits beside its target because rename cannot cross file systems. The name
    // has the form that IsTemporaryFile recognises, so leftovers from a crash can be found.
    const Path temporary =
        path.parent_path() / fmt::format(".{}.{}{}", path.filename().string(), NewGuid(), TEMPORARY_SUFFIX);
    try {
        WriteNew(temporary, bytes);
        Rename(temporary, path);
    } catch (const IoError&) {
        // If only the flush after the rename failed, the temporary name is already gone and this
        // does nothing; the target then holds the new bytes although the call throws.
        unlink(temporary.c_str());
        throw;
    }
}

// Here the caller picks the temporary path, which must be on the same file system as the target. A
// file already there is overwritten, and after a failure it is left behind.
void FileSystem::WriteReplacing(const Path& path, const Path& temporary, std::string_view bytes) {
    {
        OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        file.Write(bytes);
        file.Flush();
        file.Close();
    }
    Rename(temporary, path);
}

void FileSystem::SetLastWriteTime(const Path& path, UtcTime time) {
    constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    constexpr std::int64_t TICKS_PER_SECOND = UtcTime::TICKS_PER_SECOND;
    constexpr std::int64_t NANOSECONDS_PER_TICK = 100;
    Attempt(FileOperation::Write, path);
    const std::int64_t ticks = time.ticks - UNIX_EPOCH_TICKS;
    // Division rounds towards zero, but the nanoseconds of a timespec must not be negative, so
    // times before 1970 round down. With 10,000,000 ticks to the second, -1 tick gives second -1
    // and a rest of 9,999,999 ticks, or 999,999,900 nanoseconds.
    const std::int64_t seconds = ticks / TICKS_PER_SECOND - (ticks % TICKS_PER_SECOND < 0 ? 1 : 0);
    const std::int64_t rest = ticks - seconds * TICKS_PER_SECOND;
    const timespec stamp{static_cast<time_t>(seconds), static_cast<long>(rest * NANOSECONDS_PER_TICK)};
    // The first entry is the access time and the second the modification time; both are set.
    const timespec times[2] = {stamp, stamp};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        Fail(path);
}

FileLock::FileLock(const Path& path, LockWait wait) {
    Attempt(FileOperation::Open, path);
    descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, FILE_MODE);
    if (descriptor < 0)
        Fail(path);
    // With LockWait::Never a lock held elsewhere throws at once; otherwise the call blocks until
    // the lock is free. A wait broken by a signal starts again.
    while (flock(descriptor, wait == LockWait::Never ? LOCK_EX | LOCK_NB : LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(descriptor);
            Fail(path);
        }
    }
}

FileLock::~FileLock() {
    // The lock belongs to the open file, so closing its last descriptor releases it. The file
    // itself stays on the disk.
    close(descriptor);
}

bool FileSystem::IsTemporaryFile(const Path& path) {
    // For ".save.json.", 32 digits and ".tmp", stem drops ".tmp" and extension then gives the dot
    // with the digits, 33 characters. The size is checked before begin() + 1 is used, as this may
    // be empty.
    const std::string guid = path.stem().extension().native();
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    return path.filename().native().starts_with('.') && path.extension() == TEMPORARY_SUFFIX &&
           guid.size() == GUID_DIGITS + 1 && std::all_of(guid.begin() + 1, guid.end(), isDigit);
}

void FileSystem::CreateFolders(const Path& folder) {
    if (FolderExists(folder))
        return;
    Attempt(FileOperation::CreateFolder, folder);
    // The innermost first.
    std::vector<Path> created;
    // The missing folders must be noted before they are made. If only "a" exists, "a/b/c" gives
    // "a/b/c" and then "a/b"; the walk also stops at the root or at an empty path.
    for (Path missing = folder; missing.has_relative_path() && !FolderExists(missing);
         missing = missing.parent_path())
        created.push_back(missing);
    Checked(folder, [&](auto& error) { return fs::create_directories(folder, error); });
    for (const Path& path : created)
        power_cut_hooks::Created(path);
    // Each new name is on the disk when this returns, so that what is later flushed into the folder is found
    // after a power cut: flushing a file or a folder does not flush the folders that hold it.
    for (const Path& path : std::views::reverse(created))
        FlushFolder(path.has_parent_path() ? path.parent_path() : Path("."));
}

void FileSystem::FlushFolder(const Path& folder) {
    Attempt(FileOperation::Flush, folder);
    if (IsLost(FileOperation::Flush, folder))
        return;
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        Fail(folder);
    const int result = fsync(descriptor);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    close(descriptor);
    // Some file systems cannot flush a folder, and keep its names on the disk as they come.
    if (result != 0 && error != EINVAL)
        Fail(folder, error);
    power_cut_hooks::FolderFlushed(folder);
}

void FileSystem::FlushFile(const Path& path) {
    // Asked before the file is opened, because a file whose writing was lost may not exist.
    if (IsLost(FileOperation::Flush, path))
        return Attempt(FileOperation::Flush, path);
    // On Linux fsync also works through a read-only descriptor.
    OpenFile file(path, O_RDONLY);
    file.Flush();
}

void FileSystem::Move(const Path& from, const Path& to) {
    // Rename alone would silently replace a file at the target.
    if (FileExists(to) || FolderExists(to))
        Fail(to, EEXIST);
    Rename(from, to);
}

void FileSystem::Remove(const Path& path) {
    Attempt(FileOperation::Remove, path);
    // Takes a folder with all it holds, and removes a symbolic link without touching its target. A
    // path that does not exist is no error.
    Checked(path, [&](auto& error) { return fs::remove_all(path, error); });
}

FileFaults::FileFaults(Predicate shouldFail, int error) {
    const std::scoped_lock lock(stateMutex);
    // Replaces a predicate set earlier, and the destructor clears it without bringing that one
    // back, so the lifetimes of two such objects should not overlap.
    faults = std::move(shouldFail);
    faultError = error;
}

FileFaults::~FileFaults() {
    const std::scoped_lock lock(stateMutex);
    faults = nullptr;
}

LostFileChanges::LostFileChanges(FileFaults::Predicate isLost) {
    const std::scoped_lock lock(stateMutex);
    // Throwing from the constructor means this object's destructor never runs, so the predicate
    // already installed stays in force.
    if (lost)
        throw std::logic_error("Only one disk may lose changes at a time.");
    lost = std::move(isLost);
}

LostFileChanges::~LostFileChanges() {
    const std::scoped_lock lock(stateMutex);
    lost = nullptr;
}

} // namespace qeld::engine
