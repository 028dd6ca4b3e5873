/*
 * Simulates power cuts, failing flushes and a disk that loses changes, and checks what remains in
 * a temporary folder. PowerCut follows the changes made under its folder from its construction on,
 * and Restore puts the folder into the state that the disk would hold. What survives depends on
 * two separate flushes: that of a file for its bytes and that of its folder for its name. The
 * tests therefore depend on the exact order of their file calls.
 */
#include "engine/base/files/power_cut.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <cerrno>

namespace qeld::engine {
namespace {

using testing::ElementsAre;

// What a folder holds after the power came back, by file name.
std::vector<std::string> NamesIn(const Path& folder) {
    std::vector<std::string> names;
    for (const Path& file : FileSystem::ListFiles(folder))
        names.push_back(file.filename());
    // Folders come after all files and carry a slash, which the ordered comparisons below count
    // on.
    for (const Path& child : FileSystem::ListFolders(folder))
        names.push_back(child.filename().string() + "/");
    return names;
}

TEST(PowerCut, KeepsOnlyWhatWasFlushed) {
    const TempFolder folder;
    // Written before the PowerCut exists, so both files count as already on the disk.
    const Path kept = folder.Write("kept.txt", "old"), torn = folder.Write("torn.txt", "old");
    PowerCut power(folder.path);
    FileSystem::CreateFolders(folder.path / "made" / "deeper");
    FileSystem::WriteNew(folder.path / "made" / "deeper" / "file.txt", "new");
    FileSystem::WriteAtomically(folder.path / "listed.txt", "new");
    // The move flushes the folder, so the new name lasts and the old one is gone for good.
    FileSystem::Move(folder.path / "listed.txt", folder.path / "renamed.txt");
    FileSystem::WriteAtomically(kept, "new");
    // Nothing below flushes the folder.
    FileSystem::Write(torn, "new");
    FileSystem::Write(folder.path / "renamed.txt", "after the rename");
    FileSystem::Write(folder.path / "unflushed.txt", "new");
    FileSystem::WriteNew(folder.path / "flushed_but_unlisted.txt", "new");
    FileSystem::Remove(kept);

    power.Restore();
    // A folder is made on the disk, but what is written into it needs the folder flushed.
    EXPECT_THAT(NamesIn(folder.path), ElementsAre("kept.txt", "renamed.txt", "torn.txt", "made/"));
    EXPECT_THAT(NamesIn(folder.path / "made"), ElementsAre("deeper/"));
    EXPECT_THAT(NamesIn(folder.path / "made" / "deeper"), testing::IsEmpty());
    // The removal was not flushed, so the file is back, with the bytes of its finished atomic
    // write.
    EXPECT_EQ(FileSystem::ReadBytes(kept), "new");
    // Overwriting without a flush costs the old bytes as well as the new: the name stays, the file
    // is empty.
    EXPECT_EQ(FileSystem::ReadBytes(torn), "");
    EXPECT_EQ(FileSystem::ReadBytes(folder.path / "renamed.txt"), "");
}

TEST(PowerCut, AFlushedFolderKeepsItsNamesAndARenameCarriesTheFlushedBytes) {
    const TempFolder folder;
    folder.Write("gone.txt", "old");
    PowerCut power(folder.path);
    FileSystem::CreateFolders(folder.path / "made");
    FileSystem::WriteNew(folder.path / "made" / "file.txt", "new");
    FileSystem::FlushFolder(folder.path / "made");
    // The file was flushed under its old folder name; its bytes must be found under the new one.
    FileSystem::Move(folder.path / "made", folder.path / "moved");
    FileSystem::Remove(folder.path / "gone.txt");
    // Makes the removal last. Without it gone.txt could come back, as kept.txt does in the test
    // above.
    FileSystem::FlushFolder(folder.path);

    power.Restore();
    EXPECT_THAT(NamesIn(folder.path), ElementsAre("moved/"));
    EXPECT_EQ(FileSystem::ReadBytes(folder.path / "moved" / "file.txt"), "new");
}

TEST(PowerCut, FailsEveryChangeFromTheChosenOneUntilThePowerComesBack) {
    const TempFolder folder;
    const Path file = folder.Write("a.txt", "old");
    PowerCut power(folder.path);
    FileSystem::WriteAtomically(file, "one");
    const std::int64_t perWrite = power.Changes();
    // The cut at the second change must fall inside an atomic write, not after it.
    ASSERT_GT(perWrite, 2);

    // Counts from here: the finished write has already made more than two changes.
    power.CutAt(2);
    try {
        FileSystem::WriteAtomically(file, "two");
        ADD_FAILURE() << "The write went through the cut.";
    } catch (const IoError& failure) {
        EXPECT_EQ(failure.cause, std::errc::io_error);
    }
    EXPECT_TRUE(power.IsCut());
    // While the power is off, reading fails too, not just changing.
    EXPECT_THROW(FileSystem::ReadBytes(file), IoError);
    EXPECT_THROW(FileSystem::Remove(file), IoError);

    power.Restore();
    EXPECT_FALSE(power.IsCut());
    EXPECT_EQ(FileSystem::ReadBytes(file), "one");
    EXPECT_THAT(NamesIn(folder.path), ElementsAre("a.txt"));
    FileSystem::WriteAtomically(file, "three");
    // The count covers the last write alone; neither the first write nor the one cut short is
    // still in it.
    EXPECT_EQ(power.Changes(), perWrite);
}

TEST(FileSystem, AWriteWhoseFolderCannotBeFlushedFails) {
    const TempFolder folder;
    const Path file = folder.Write("a.txt", "old");
    const FileFaults faults(
        [&](FileOperation operation, const Path& path) {
            // Comparing the path spares the flush of the file itself, so the failure comes from
            // the folder's flush.
            return operation == FileOperation::Flush && path == folder.path;
        },
        EIO);
    EXPECT_THROW(FileSystem::WriteAtomically(file, "new"), IoError);
    EXPECT_THROW(FileSystem::FlushFolder(folder.path), IoError);
}

TEST(PowerCut, ALandmarkCutWaitsForItsChangeAndCountsFromIt) {
    const TempFolder folder;
    PowerCut power(folder.path);
    power.CutAfter(
        [](FileOperation operation, const Path& path) {
            // For a rename the path is the new name, since staged.txt is the file that gets moved.
            return operation == FileOperation::Rename && path.filename() == "landmark.txt";
        },
        2);
    // This write renames as well, but to another name, so the countdown does not start.
    FileSystem::WriteAtomically(folder.path / "before.txt", "kept going");
    EXPECT_FALSE(power.IsCut());
    FileSystem::WriteNew(folder.path / "staged.txt", "x");
    FileSystem::Move(folder.path / "staged.txt", folder.path / "landmark.txt");
    // The rename flushed the folder, its first change after the landmark.
    EXPECT_FALSE(power.IsCut());
    // The first step of this write is the second change after the landmark, where the cut falls.
    EXPECT_THROW(FileSystem::WriteNew(folder.path / "after.txt", "x"), IoError);
    EXPECT_TRUE(power.IsCut());
}

// A lying disk answers every change that it loses as done.
TEST(LostFileChanges, LoseNewFilesFlushesAndRenamesThatTheyMatch) {
    const TempFolder folder;
    const Path kept = folder.Write("kept.txt", "old");
    PowerCut power(folder.path);
    {
        const LostFileChanges lost([kept](FileOperation operation, const Path& path) {
            return path.filename() == "lost.txt" || (operation == FileOperation::Flush && path == kept) ||
                   (operation == FileOperation::Rename && path.filename() == "never.txt");
        });
        FileSystem::WriteNew(folder.path / "lost.txt", "x");
        // The write reported success, yet there is no file.
        EXPECT_FALSE(FileSystem::FileExists(folder.path / "lost.txt"));
        FileSystem::Write(kept, "new");
        FileSystem::FlushFile(kept);
        FileSystem::Move(kept, folder.path / "never.txt");
        EXPECT_TRUE(FileSystem::FileExists(kept));
        // One set of lost changes may be in force at a time; a second is refused until the first
        // goes out of scope.
        EXPECT_THROW(LostFileChanges another([](FileOperation, const Path&) { return false; }),
                     std::logic_error);
    }
    FileSystem::WriteNew(folder.path / "lost.txt", "x");
    EXPECT_TRUE(FileSystem::FileExists(folder.path / "lost.txt"));
    power.Restore();
    // The flush of this file was among the lost changes, so its overwritten bytes were never on
    // the disk.
    EXPECT_EQ(FileSystem::ReadBytes(kept), "");
}

} // namespace
} // namespace qeld::engine
