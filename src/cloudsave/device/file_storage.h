#pragma once

#include "cloudsave/device/local_copy_storage.h"
#include "engine/base/files/file_system.h"

#include <functional>
#include <memory>

namespace qeld::cloudsave {

// The device storage of a phone: one file per record in the document's folder under the library's root,
//
//     owner.json             the owner pointer
//     copies/KEY.bin         a player's local copy; copies/signedout.bin the one made while nobody was
//     kept/KEY.bin, KEY.N.bin  the player's kept sets
//     localcopy.bin          an earlier layout's single copy, filed as its player's at the first launch
//
// Every write goes to the target's name + ".tmp" first and is moved into place once flushed, so a reader
// that finds only the ".tmp" of a copy or a kept set takes it up when it proves complete. Two writers of
// kept sets never share a name: the ".tmp" is created exclusively. File work runs on workers and owns its
// paths; parsing runs on the main thread.
class FileCloudSaveLocalCopyStorage final : public ICloudSaveLocalCopyStorage {
public:
    static constexpr int MAX_KEPT_SET_ATTEMPTS = 64;

    // Runs on the worker, to let a test step between the file steps of a kept set.
    using Hook = std::function<void(const engine::Path&)>;

    // The root defaults to the data folder joined with "ivro.mobile.cloudsave". No file is touched here.
    FileCloudSaveLocalCopyStorage(std::string documentName, std::optional<engine::Path> root = {});

    engine::Task<std::optional<OwnerPointer>> ReadPointerAsync() override;
    engine::Task<> WritePointerAsync(OwnerPointer pointer) override;
    engine::Task<std::optional<LocalCopy>> ReadAsync(std::optional<std::string> playerKey) override;
    engine::Task<> WriteAsync(std::optional<std::string> playerKey, LocalCopy copy) override;
    engine::Task<> EmptyAsync(std::optional<std::string> playerKey) override;
    engine::Task<std::optional<KeptVersions>> ReadKeptAsync(std::string playerKey) override;
    engine::Task<std::string> AddKeptAsync(std::string playerKey,
                                           std::vector<CloudStoreVersion> versions) override;
    engine::Task<> ClearKeptAsync(std::string playerKey, std::vector<std::string> sets) override;

    void SetKeptSetHooks(Hook beforeCreated, Hook beforeMoved);

    struct Layout {
        engine::Path legacyFile;
        engine::Path copiesFolder;
        engine::Path pointerFile;
        engine::Path keptFolder;
        Hook beforeKeptSetCreated;
        Hook beforeKeptSetMoved;

        // A player key's copy, or the signed-out one; any other key is an argument error.
        engine::Path CopyFilePath(const std::optional<std::string>& playerKey) const;
    };

    const Layout& Paths() const { return *layout; }

private:
    std::shared_ptr<Layout> layout;
};

} // namespace qeld::cloudsave
