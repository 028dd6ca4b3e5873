/*
 * Tries the file system, the file lock and the preferences on real files in a temporary folder
 * that each test makes for itself. The write tests provoke a failure and then read the folder
 * back, so a half-done write would show as changed text or a stray file. The lock and preferences
 * tests rest on scopes: the first holder or writer is gone before the later one starts.
 */
#include "engine/base/files/preferences.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld::engine {
namespace {

TEST(FileSystem, AFailedAtomicWriteLeavesTheOldFileAndNothingElse) {
    const TempFolder folder;
    const Path file = folder.Write("a.txt", "old");
    for (const FileOperation step :
         {FileOperation::Open, FileOperation::Write, FileOperation::Flush, FileOperation::Rename}) {
        // Lives for one pass of the loop, so the read and the listing below still run under the
        // same fault.
        const FileFaults faults([&](FileOperation operation, const Path&) { return operation == step; });
        EXPECT_THROW(FileSystem::WriteAtomically(file, "new text"), IoError);
        EXPECT_EQ(FileSystem::ReadBytes(file), "old");
        EXPECT_THAT(FileSystem::ListFiles(folder.path), testing::ElementsAre(file));
    }
}

TEST(FileSystem, NeverReplacesWhatItIsToCreate) {
    const TempFolder folder;
    const Path a = folder.Write("a", "\xEF\xBB\xBFone\xFF"), b = folder.Write("b", "two");
    EXPECT_THROW(FileSystem::Move(b, a), IoError);
    EXPECT_THROW(FileSystem::WriteNew(a, ""), IoError);
    // The leading byte order mark is dropped and the stray byte 0xFF becomes U+FFFD; the refused
    // move and write left the rest alone.
    EXPECT_EQ(FileSystem::ReadText(a), "one\uFFFD");
}

TEST(FileSystem, ALockThatWillNotWaitFailsWhileAnotherHoldsIt) {
    const TempFolder folder;
    const Path file = folder.path / ".lock";
    {
        const FileLock held(file);
        try {
            const FileLock second(file, LockWait::Never);
            ADD_FAILURE() << "Two held the lock.";
        } catch (const IoError& failure) {
            EXPECT_EQ(failure.cause, std::errc::resource_unavailable_try_again);
        }
    }
    EXPECT_NO_THROW(FileLock(file, LockWait::Never));
}

TEST(Preferences, SurviveARestartAndADamagedFile) {
    LogCapture log;
    const TempFolder folder;
    const Path file = folder.Write("preferences.json", "{ damaged");
    {
        Preferences preferences(file);
        preferences.SetInt("count", -3);
        preferences.SetFloat("seconds", 1799.9f);
        preferences.SetFloat("gone", 1);
        preferences.DeleteKey("gone");
        ASSERT_TRUE(preferences.Save());
    }
    const Preferences reread(file);
    EXPECT_EQ(reread.GetInt("count"), -3);
    EXPECT_EQ(reread.GetFloat("seconds"), 1799.9f);
    EXPECT_FALSE(reread.HasKey("gone"));
    EXPECT_EQ(reread.GetFloat("gone", -1), -1);
    // One error for two openings: the damaged text is reported, while the saved file reads back
    // without complaint.
    EXPECT_EQ(log.TakeErrors().size(), 1);
}

} // namespace
} // namespace qeld::engine
