#pragma once

#include "cloudsave/device/device_records.h"
#include "engine/base/files/file_system.h"
#include "engine/scene/task.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

// Where the development cloud keeps the versions of its documents: in memory, or in a folder on this
// machine that survives restarts and can be edited with ordinary tools. Beside the versions, a document
// may have one save that stayed on the phone instead of reaching the cloud. All calls come from the main
// thread; only the folder's reads and writes run on workers.
namespace qeld::cloudsave {

// A commit the device kept, and the cloud bytes it was made over (none when the cloud was empty).
struct MockSaveOnThePhone {
    CloudStoreVersion save;
    SharedBytes builtOver;
};

class IMockCloudStorage {
public:
    virtual ~IMockCloudStorage() = default;

    virtual std::vector<CloudStoreVersion> Read(const std::string& documentName) const;
    virtual void Write(const std::string& documentName, std::vector<CloudStoreVersion> versions);
    virtual void Remove(const std::string& documentName);
    // From and to the storage's backing, if it has one.
    virtual engine::Task<> RefreshAsync(std::string documentName) = 0;
    virtual engine::Task<> FlushAsync(std::string documentName) = 0;
    virtual std::optional<engine::Path> FolderFor(const std::string& documentName) const = 0;

    // Every name that holds versions.
    std::vector<std::string> DocumentNames() const;
    std::optional<MockSaveOnThePhone> ReadOnThePhone(const std::string& documentName) const;
    void WriteOnThePhone(const std::string& documentName, std::optional<MockSaveOnThePhone> save);

protected:
    std::map<std::string, std::vector<CloudStoreVersion>, std::less<>> documents;
    std::map<std::string, MockSaveOnThePhone, std::less<>> onThePhone;
};

class InMemoryMockCloudStorage final : public IMockCloudStorage {
public:
    engine::Task<> RefreshAsync(std::string documentName) override;
    engine::Task<> FlushAsync(std::string documentName) override;
    std::optional<engine::Path> FolderFor(const std::string&) const override { return std::nullopt; }
};

// Each document a folder of 000.save, 001.save, ... in the cloud's order, each file the stored bytes of one
// version with the version's time as its last-write time. A document is read from disk once and from then
// on only written, so two processes over one folder do not see each other. Each file is written whole
// under a temporary name and moved into place, and files beyond the new count go only afterwards, so a kill
// during a write never leaves the document empty; of two flushes, the later one asked for stays on disk.
// The storage outlives the refreshes it starts.
class FolderMockCloudStorage final : public IMockCloudStorage {
public:
    static constexpr std::string_view EXTENSION = ".save";

    // The parent of the data folder joined with "Library", "IvroMobile", "MockCloud" unless given.
    explicit FolderMockCloudStorage(std::optional<engine::Path> root = {});

    void Remove(const std::string& documentName) override;
    engine::Task<> RefreshAsync(std::string documentName) override;
    engine::Task<> FlushAsync(std::string documentName) override;
    std::optional<engine::Path> FolderFor(const std::string& documentName) const override;

    const engine::Path& Root() const { return root; }

private:
    // What the workers share: the last flush written of each document, under the one lock for writes.
    struct Written {
        std::mutex mutex;
        std::map<std::string, std::int64_t, std::less<>> flushes;
    };

    static engine::Task<> Refresh(FolderMockCloudStorage& self, std::string documentName);

    const engine::Path root;
    std::map<std::string, std::int64_t, std::less<>> flushesAsked;
    const std::shared_ptr<Written> written = std::make_shared<Written>();
};

} // namespace qeld::cloudsave
