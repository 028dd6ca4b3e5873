/*
 * Checks the mock cloud that keeps each document as a folder of version files. Writes and removals
 * change the state in memory, a flush brings it to disk, and a refresh loads it back, so tests
 * choose the order of these calls and compare memory with the files. A second storage over the
 * same folder plays a restarted process.
 */
#include "cloudsave/development/mock_cloud_storage.h"
#include "cloudsave_fixtures.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using engine::FileSystem;
using engine::Path;
using testing::ElementsAre;

std::vector<std::string> Names(const Path& folder) {
    std::vector<std::string> names;
    for (const Path& file : FileSystem::ListFiles(folder))
        names.push_back(file.filename().string());
    return names;
}

// Each version is one minute later than the one before, starting at 10:00, so the files can be
// told apart by their times.
std::vector<CloudStoreVersion> Versions(std::initializer_list<std::string_view> texts) {
    std::vector<CloudStoreVersion> versions;
    int minute = 0;
    for (const std::string_view text : texts)
        versions.push_back({BytesOf(text), At(fmt::format("2026-01-02T10:{:02}:00Z", minute++)), {}});
    return versions;
}

class FolderCloud : public testing::Test {
protected:
    TaskRunner runner;
    TempFolder root;
    FolderMockCloudStorage storage{root.path};
};

TEST_F(FolderCloud, WritesEachVersionAsAFileWithItsTime) {
    storage.Write("farm.0123456789abcdef", Versions({"a", "b", "c"}));
    runner.Finish(storage.FlushAsync("farm.0123456789abcdef"));
    // Two versions replace three, so the flush also has to delete the file left over from the
    // third.
    storage.Write("farm.0123456789abcdef", Versions({"x", "y"}));
    runner.Finish(storage.FlushAsync("farm.0123456789abcdef"));
    const Path folder = root.path / "farm.0123456789abcdef";
    EXPECT_THAT(Names(folder), ElementsAre("000.save", "001.save"));
    EXPECT_EQ(FileSystem::ReadBytes(folder / "001.save"), "y");
    // The file carries the time of its version, here the second one at 10:01, and not the time of
    // the flush.
    EXPECT_EQ(FileSystem::LastWriteTime(folder / "001.save"), At("2026-01-02T10:01:00Z"));

    storage.Remove("farm.0123456789abcdef");
    runner.Finish(storage.FlushAsync("farm.0123456789abcdef"));
    EXPECT_FALSE(FileSystem::FolderExists(folder));
}

TEST_F(FolderCloud, AKillDuringAWriteLeavesWholeVersions) {
    storage.Write("farm", Versions({"a", "b"}));
    runner.Finish(storage.FlushAsync("farm"));
    storage.Write("farm", Versions({"new"}));
    {
        // Only the first temporary file of the new write fails, so the flush stops before it has
        // replaced any older version.
        const engine::FileFaults dies([](engine::FileOperation operation, const Path& path) {
            return operation == engine::FileOperation::Write && path.filename() == "000.save.tmp";
        });
        EXPECT_THROW(runner.Finish(storage.FlushAsync("farm")), engine::IoError);
    }
    FolderMockCloudStorage restarted(root.path);
    runner.Finish(restarted.RefreshAsync("farm"));
    ASSERT_EQ(restarted.Read("farm").size(), 2u);
    EXPECT_EQ(*restarted.Read("farm")[0].bytes, *BytesOf("a"));
}

TEST_F(FolderCloud, KeepsTheLaterFlushAndTheLaterWrite) {
    storage.Write("farm", Versions({"first"}));
    const engine::Task<> earlier = storage.FlushAsync("farm");
    storage.Write("farm", Versions({"second"}));
    // The later flush is finished first; the earlier one must not put the older content back
    // afterwards.
    runner.Finish(storage.FlushAsync("farm"));
    runner.Finish(earlier);
    EXPECT_EQ(FileSystem::ReadBytes(root.path / "farm" / "000.save"), "second");

    root.Write("other/000.save", "on disk");
    // Number 001 is missing on purpose: a gap must not end the reading.
    root.Write("other/002.save", "also on disk");
    FolderMockCloudStorage fresh(root.path);
    const engine::Task<> refresh = fresh.RefreshAsync("other");
    // Written while the refresh is still under way, so what the refresh loads must not replace it.
    fresh.Write("other", Versions({"written meanwhile"}));
    runner.Finish(refresh);
    EXPECT_EQ(*fresh.Read("other")[0].bytes, *BytesOf("written meanwhile"));

    // The write above was not flushed, so a new storage still finds both files on disk.
    FolderMockCloudStorage again(root.path);
    runner.Finish(again.RefreshAsync("other"));
    ASSERT_EQ(again.Read("other").size(), 2u);
    EXPECT_EQ(*again.Read("other")[1].bytes, *BytesOf("also on disk"));
}

} // namespace
} // namespace qeld::cloudsave
