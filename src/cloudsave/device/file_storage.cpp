/*
 * Keeps cloud save records as files. Public calls check keys and encode records on the calling
 * thread, then pass the disk work to engine::RunOnWorker, with paths held by value and the layout
 * by shared pointer, so running work needs nothing of the storage object itself. Copy and kept-set
 * reads fall back to a temporary file left by an interrupted write and move it into place once it
 * has decoded. ReadPointerAsync also files the earlier layout's copy, so it has to finish before a
 * ReadAsync that is to find that save, which looks under the copies folder alone.
 */
#include "cloudsave/device/file_storage.h"

#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/device/device_files.h"
#include "engine/base/log.h"
#include "services/platform_result.h"

#include <algorithm>
#include <set>

namespace qeld::cloudsave {
namespace {

using Layout = FileCloudSaveLocalCopyStorage::Layout;
using engine::FileSystem;
using engine::Path;

constexpr std::string_view TEMPORARY = ".tmp";

Path TemporaryOf(const Path& path) {
    return Path(path.native() + std::string(TEMPORARY));
}

ByteBuffer BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A record file as read from the disk: its own bytes, or those of its temporary file.
struct RecordFile {
    ByteBuffer raw;
    bool fromTemporaryFile = false;
};

// On a worker. None when neither exists or the read fails, which is logged after `warning`.
std::optional<RecordFile> ReadRecordFile(const Path& path, bool takeTemporary, std::string_view warning) {
    try {
        // Existence alone decides which file is read: a record file that is present but damaged is
        // not replaced by its temporary file, and a failed read of it answers none.
        if (FileSystem::FileExists(path))
            return RecordFile{BytesOf(FileSystem::ReadBytes(path)), false};
        if (takeTemporary && FileSystem::FileExists(TemporaryOf(path)))
            return RecordFile{BytesOf(FileSystem::ReadBytes(TemporaryOf(path))), true};
    } catch (const engine::IoError& failure) {
        engine::LogWarning("{}{}", warning, failure.what());
    }
    return std::nullopt;
}

void WriteFile(const Path& path, const ByteBuffer& bytes) {
    FileSystem::CreateFolders(path.parent_path());
    FileSystem::WriteReplacing(path, TemporaryOf(path),
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A failed move is logged and not passed on, because the caller already has the decoded record; a
// temporary file that stays behind is taken up again by the next read that finds no record file.
// The parameters are values, so they live in the coroutine's frame across the wait.
engine::Task<> MoveIntoPlace(Path from, Path to, std::string warning) {
    try {
        co_await engine::RunOnWorker([from, to] { FileSystem::Move(from, to); });
    } catch (const engine::IoError& failure) {
        engine::LogWarning("{}{}", warning, failure.what());
    }
}

struct OpenedCopy {
    std::optional<LocalCopy> copy;
    bool fromTemporaryFile = false;
};

// Proving the payload against its fingerprint costs milliseconds for a large save, so the worker does it.
engine::Task<std::optional<LocalCopy>> ReadCopy(Path path, std::string warning) {
    const OpenedCopy opened = co_await engine::RunOnWorker([path, warning] {
        const auto file = ReadRecordFile(path, true, warning);
        return file ? OpenedCopy{device_files::DecodeLocalCopy(file->raw, file->fromTemporaryFile),
                                 file->fromTemporaryFile}
                    : OpenedCopy{};
    });
    if (opened.copy && opened.fromTemporaryFile)
        co_await MoveIntoPlace(
            TemporaryOf(path), path,
            "[Ivro.Mobile] A recovered cloud save local copy could not be moved into place: ");
    co_return opened.copy;
}

engine::Task<> WriteBytes(Path path, ByteBuffer bytes) {
    co_await engine::RunOnWorker([path, bytes = std::move(bytes)] { WriteFile(path, bytes); });
}

// The indices of a player's set files and temporary set files, ascending.
std::vector<int> KeptSetIndices(const Layout& layout, const std::string& playerKey) {
    // The set drops the double that a number yields when both its file and its temporary file
    // exist, and it orders by value, so 10 comes after 9, as it would not among file names.
    std::set<int> indices;
    if (!FileSystem::FolderExists(layout.keptFolder))
        return {};
    for (const Path& file : FileSystem::ListFiles(layout.keptFolder)) {
        std::string name = file.filename().string();
        if (name.ends_with(TEMPORARY))
            name.resize(name.size() - TEMPORARY.size());
        if (const auto index = device_files::TryParseKeptSet(playerKey, name))
            indices.insert(*index);
    }
    return {indices.begin(), indices.end()};
}

bool AnyExists(const Path& path) {
    return FileSystem::FileExists(path) || FileSystem::FileExists(TemporaryOf(path));
}

// Takes the first free name from `first` on. Names whose file exists are passed over; races with another
// writer cost an attempt each, up to the limit.
Path AddNewKeptSet(const Layout& layout, const std::string& playerKey, const ByteBuffer& file) {
    FileSystem::CreateFolders(layout.keptFolder);
    const std::vector<int> indices = KeptSetIndices(layout, playerKey);
    // Counts on from the highest number in use and leaves gaps unfilled: with 0 and 2 present the
    // first try is 3. An unfinished temporary file counts as in use too.
    int index = indices.empty() ? 0 : indices.back() + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // `races` counts failed file steps, not names passed over, and both catch blocks share it: up
    // to 64 failures can be followed by another attempt, and the 65th is thrown.
    for (int races = 0;; ++index) {
        const Path path = layout.keptFolder / device_files::KeptSetName(playerKey, index);
        if (FileSystem::FileExists(path))
            continue;
        if (layout.beforeKeptSetCreated)
            layout.beforeKeptSetCreated(path);
        const Path temporary = TemporaryOf(path);
        try {
            FileSystem::WriteNew(temporary, bytes);
        } catch (const engine::IoError&) {
            // The failure counts as a lost race only if one of the two names now exists. With
            // neither there the cause lies elsewhere, such as a folder that cannot be written, and
            // trying more numbers would not help.
            if (races++ < FileCloudSaveLocalCopyStorage::MAX_KEPT_SET_ATTEMPTS && AnyExists(path))
                continue;
            throw;
        }
        if (layout.beforeKeptSetMoved)
            layout.beforeKeptSetMoved(temporary);
        try {
            FileSystem::Move(temporary, path);
            return path;
        } catch (const engine::IoError&) {
            if (races++ >= FileCloudSaveLocalCopyStorage::MAX_KEPT_SET_ATTEMPTS)
                throw;
            if (!FileSystem::FileExists(temporary))
                continue;
            // The temporary file is still there, so only a target that has appeared meanwhile
            // explains the failure; otherwise the error goes to the caller and the bytes stay in
            // the temporary file, where ReadKeptFiles can find them.
            if (!FileSystem::FileExists(path))
                throw;
            // Left behind, this complete temporary file would be read as a set of its own once the
            // file beside it was cleared, and would repeat the versions stored under the next
            // number.
            FileSystem::Remove(temporary);
        }
    }
}

struct KeptFile {
    Path path;
    ByteBuffer raw;
    bool fromTemporaryFile = false;
};

std::vector<KeptFile> ReadKeptFiles(const Layout& layout, const std::string& playerKey) {
    std::vector<KeptFile> files;
    for (const int index : KeptSetIndices(layout, playerKey)) {
        const Path path = layout.keptFolder / device_files::KeptSetName(playerKey, index);
        const auto file =
            ReadRecordFile(path, true,
                           "[Ivro.Mobile] A set of cloud saves kept for a later conflict could not be "
                           "read and is left on the device: ");
        if (!file)
            continue;
        // A temporary file may have been cut short in mid-write, so it counts only when its
        // contents match the fingerprint it carries. A set under its own name skips this check and
        // goes straight to DecodeKeptSet in ReadKept.
        if (file->fromTemporaryFile && !device_files::CarriesItsOwnFingerprint(file->raw)) {
            engine::LogWarning(
                "[Ivro.Mobile] An unfinished write of cloud saves kept for a later conflict was found; "
                "it is left on the device and not read.");
            continue;
        }
        // `path` is the set's own name even when the bytes came from the temporary file, so the
        // name ReadKept reports is one ClearKeptAsync accepts.
        files.push_back({path, file->raw, file->fromTemporaryFile});
    }
    return files;
}

engine::Task<std::optional<OwnerPointer>> ReadPointer(std::shared_ptr<const Layout> layout);

} // namespace

Path Layout::CopyFilePath(const std::optional<std::string>& playerKey) const {
    if (!playerKey)
        return copiesFolder / "signedout.bin";
    // The key becomes a file name, so it is checked before it is joined to the folder; anything
    // that is not a fingerprint is refused by exception rather than mapped to some file.
    if (!device_files::IsAFingerprint(*playerKey))
        throw ArgumentError("playerKey",
                            "A copy is named by a player key, or by null for the signed-out copy.");
    return copiesFolder / (*playerKey + ".bin");
}

FileCloudSaveLocalCopyStorage::FileCloudSaveLocalCopyStorage(std::string documentName,
                                                             std::optional<Path> root) {
    if (documentName.empty())
        throw ArgumentError("documentName", "The document name must be non-empty.");
    const Path folder = root.value_or(CloudSaveRootFolder()) / documentName;
    layout = std::make_shared<Layout>(
        Layout{folder / "localcopy.bin", folder / "copies", folder / "owner.json", folder / "kept", {}, {}});
}

void FileCloudSaveLocalCopyStorage::SetKeptSetHooks(Hook beforeCreated, Hook beforeMoved) {
    // Replaces the layout with a changed copy, since a worker may be reading the old one;
    // operations already started keep the hooks they began with.
    layout = std::make_shared<Layout>(*layout);
    layout->beforeKeptSetCreated = std::move(beforeCreated);
    layout->beforeKeptSetMoved = std::move(beforeMoved);
}

engine::Task<> FileCloudSaveLocalCopyStorage::WritePointerAsync(OwnerPointer pointer) {
    return WriteBytes(layout->pointerFile, BytesOf(device_files::EncodeOwnerPointer(pointer)));
}

engine::Task<std::optional<LocalCopy>>
FileCloudSaveLocalCopyStorage::ReadAsync(std::optional<std::string> key) {
    // ReadAsync is no coroutine itself, so a bad key throws from the call, before there is a task
    // to await. WriteAsync and EmptyAsync behave alike.
    return ReadCopy(layout->CopyFilePath(key),
                    "[Ivro.Mobile] The cloud save local copy could not be read; treating it as absent: ");
}

engine::Task<> FileCloudSaveLocalCopyStorage::WriteAsync(std::optional<std::string> key, LocalCopy copy) {
    return WriteBytes(layout->CopyFilePath(key), device_files::EncodeLocalCopy(copy));
}

engine::Task<> FileCloudSaveLocalCopyStorage::EmptyAsync(std::optional<std::string> key) {
    const Path path = layout->CopyFilePath(key);
    return engine::RunOnWorker([path] {
        // Both names have to go: with the temporary file left, the next ReadAsync could recover
        // the copy that was meant to be emptied.
        FileSystem::Remove(path);
        FileSystem::Remove(TemporaryOf(path));
    });
}

namespace {

engine::Task<std::optional<KeptVersions>> ReadKept(std::shared_ptr<const Layout> layout,
                                                   std::string playerKey) {
    const auto files =
        co_await engine::RunOnWorker([layout, playerKey] { return ReadKeptFiles(*layout, playerKey); });
    KeptVersions kept;
    for (const KeptFile& file : files) {
        // A set that does not decode is left out of `sets` as well as `versions`, so a caller that
        // later clears the reported sets does not delete data it never saw.
        auto versions = device_files::DecodeKeptSet(file.raw);
        if (!versions)
            continue;
        std::ranges::move(*versions, std::back_inserter(kept.versions));
        kept.sets.push_back(file.path.filename().string());
        if (file.fromTemporaryFile)
            co_await MoveIntoPlace(
                TemporaryOf(file.path), file.path,
                "[Ivro.Mobile] Recovered cloud saves kept for a later conflict could not be moved "
                "into place: ");
    }
    if (kept.sets.empty())
        co_return std::nullopt;
    co_return kept;
}

engine::Task<std::string> AddKept(std::shared_ptr<const Layout> layout, std::string playerKey,
                                  ByteBuffer file) {
    const Path path = co_await engine::RunOnWorker(
        [layout, playerKey, file = std::move(file)] { return AddNewKeptSet(*layout, playerKey, file); });
    co_return path.filename().string();
}

void ClearKeptFiles(const Layout& layout, const std::vector<std::string>& sets) {
    for (const std::string& name : sets) {
        const Path path = layout.keptFolder / name;
        try {
            // Chooses in the order ReadRecordFile does, so the file removed is the one a read
            // would have used. A name with neither file is skipped, which lets a clear that failed
            // halfway be repeated.
            if (FileSystem::FileExists(path))
                FileSystem::Remove(path);
            else if (FileSystem::FileExists(TemporaryOf(path)))
                FileSystem::Remove(TemporaryOf(path));
        } catch (const engine::IoError& failure) {
            throw CloudSaveException(
                std::string("The cloud saves kept for a later conflict could not be deleted: ") +
                failure.what() + ". Check that the app's storage is writable.");
        }
    }
}

} // namespace

engine::Task<std::optional<KeptVersions>>
FileCloudSaveLocalCopyStorage::ReadKeptAsync(std::string playerKey) {
    KeptVersions::RequirePlayerKey(playerKey);
    return ReadKept(layout, std::move(playerKey));
}

engine::Task<std::string>
FileCloudSaveLocalCopyStorage::AddKeptAsync(std::string playerKey, std::vector<CloudStoreVersion> versions) {
    KeptVersions::RequirePlayerKey(playerKey);
    // Building the file fingerprints its contents, which grows with the payloads; it is done once here.
    return AddKept(layout, std::move(playerKey), device_files::EncodeKeptSet(versions));
}

engine::Task<> FileCloudSaveLocalCopyStorage::ClearKeptAsync(std::string playerKey,
                                                             std::vector<std::string> sets) {
    KeptVersions::RequirePlayerKey(playerKey);
    for (const std::string& name : sets) {
        if (!device_files::TryParseKeptSet(playerKey, name))
            throw ArgumentError("sets", "The set '" + name + "' is not one kept for this player.");
    }
    return engine::RunOnWorker([layout = layout, sets = std::move(sets)] { ClearKeptFiles(*layout, sets); });
}

engine::Task<std::optional<OwnerPointer>> FileCloudSaveLocalCopyStorage::ReadPointerAsync() {
    return ReadPointer(layout);
}

namespace {

// Files the copy of the earlier layout as its player's, unless that player already holds one.
void FileTheLegacyCopy(const Layout& layout, const Path& target, bool fromTemporaryFile) {
    if (FileSystem::FileExists(target)) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud save local copy of an earlier version names a player whose copy "
            "already holds a save, so it is left where it is and the player keeps their own.");
        return;
    }
    try {
        FileSystem::CreateFolders(layout.copiesFolder);
        FileSystem::Move(fromTemporaryFile ? TemporaryOf(layout.legacyFile) : layout.legacyFile, target);
    } catch (const engine::IoError& failure) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud save local copy of an earlier version could not be filed as its "
            "player's copy and stays where it is for the next launch: {}",
            failure.what());
    }
}

engine::Task<std::optional<OwnerPointer>> ReadPointer(std::shared_ptr<const Layout> layout) {
    // `takeTemporary` is false here: an unfinished owner.json.tmp is ignored, and a missing or
    // undecodable pointer leaves `pointer` empty for the legacy copy to fill.
    const auto file = co_await engine::RunOnWorker([layout] {
        return ReadRecordFile(
            layout->pointerFile, false,
            "[Ivro.Mobile] The cloud save owner of this install could not be read; treating it as "
            "a first launch: ");
    });
    std::optional<OwnerPointer> pointer;
    if (file)
        pointer = device_files::DecodeOwnerPointer(
            std::string_view(reinterpret_cast<const char*>(file->raw.data()), file->raw.size()));

    const OpenedCopy legacyFile = co_await engine::RunOnWorker([layout] {
        const auto file =
            ReadRecordFile(layout->legacyFile, true,
                           "[Ivro.Mobile] The cloud save local copy of an earlier version could not "
                           "be read; leaving it on the device: ");
        return file ? OpenedCopy{device_files::DecodeLocalCopy(file->raw, file->fromTemporaryFile),
                                 file->fromTemporaryFile}
                    : OpenedCopy{};
    });
    const std::optional<LocalCopy>& legacy = legacyFile.copy;
    if (!legacy)
        co_return pointer;
    const Path target = layout->CopyFilePath(legacy->playerKey);
    // A pointer that was read wins over the player the legacy copy names. A new one is written
    // before the copy is moved: if the app ends between the two, the next launch reads the
    // pointer, still finds localcopy.bin and files it then. The other way round, the file that
    // names the owner would be gone from its old place with no pointer written.
    if (!pointer) {
        pointer = OwnerPointer{legacy->playerKey};
        const ByteBuffer bytes = BytesOf(device_files::EncodeOwnerPointer(*pointer));
        co_await WriteBytes(layout->pointerFile, bytes);
    }
    const bool fromTemporaryFile = legacyFile.fromTemporaryFile;
    co_await engine::RunOnWorker(
        [layout, target, fromTemporaryFile] { FileTheLegacyCopy(*layout, target, fromTemporaryFile); });
    co_return pointer;
}

} // namespace
} // namespace qeld::cloudsave
