/*
 * Drives the device's file storage for cloud saves against a temporary folder and checks both what
 * a call answers and which files it leaves behind. The fixture's helpers start an asynchronous
 * call and have the task runner finish it, so a test reads as a sequence of steps. Tests reach the
 * states in between by renaming files to ".tmp", writing partial bytes themselves, or making file
 * operations fail for a while. Three kinds of file are covered: one local copy per player, the
 * owner pointer, and the numbered sets of kept versions.
 */
#include "cloudsave/device/device_files.h"
#include "cloudsave/device/file_storage.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave_fixtures.h"
#include "services/platform_result.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using engine::FileSystem;
using engine::Path;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string PLAYER = *players::KeyOf("player-one");

// The hash is computed from the payload and the player key is filled in, because reading checks
// the first and the move from the earlier layout takes its owner from the second.
LocalCopy CopyOf(std::string_view text) {
    LocalCopy copy;
    copy.payload = BytesOf(text);
    copy.payloadHash = PayloadHashOf(copy.payload);
    copy.playerKey = PLAYER;
    return copy;
}

// The marker lets one string comparison cover both outcomes and keeps an absent copy distinct from
// one with an empty payload, which gives "".
std::string TextOf(const std::optional<LocalCopy>& copy) {
    return copy ? std::string(copy->payload->begin(), copy->payload->end()) : "(absent)";
}

// The view borrows the buffer, so the buffer must live until the call that uses the view returns.
std::string_view Chars(const ByteBuffer& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class FileStorage : public testing::Test {
protected:
    // The key defaults to PLAYER; passing nullopt addresses the copy that belongs to nobody.
    std::string Read(std::optional<std::string> key = PLAYER) {
        return TextOf(runner.Finish(storage.ReadAsync(key)));
    }
    void Write(std::string_view text, std::optional<std::string> key = PLAYER) {
        runner.Finish(storage.WriteAsync(key, CopyOf(text)));
    }
    Path Document() const { return root.path / "saves"; }
    Path CopyFile() const { return Document() / "copies" / (PLAYER + ".bin"); }

    TaskRunner runner;
    TempFolder root;
    // Declared after root, because it takes root.path when it is constructed.
    FileCloudSaveLocalCopyStorage storage{"saves", root.path};
};

TEST_F(FileStorage, ReplacesACopyWholeAndRecoversACutOffWrite) {
    EXPECT_EQ(Read(), "(absent)");
    Write("hay");
    Write("more hay");
    EXPECT_EQ(Read(), "more hay");
    EXPECT_FALSE(FileSystem::FileExists(Path(CopyFile().string() + ".tmp")));

    {
        // The inner block limits the fault: every write fails until the closing brace, and the
        // read after it works on a healthy file system again.
        const engine::FileFaults full([](engine::FileOperation operation, const Path&) {
            return operation == engine::FileOperation::Write;
        });
        EXPECT_THROW(Write("lost"), engine::IoError);
    }
    EXPECT_EQ(Read(), "more hay") << "the final file is read, the cut-off .tmp ignored";

    // The temporary name is freed first, then the finished copy is renamed to it. That is the
    // state of a write that completed but was not yet moved into place, so the next read has to
    // finish the move.
    FileSystem::Remove(Path(CopyFile().string() + ".tmp"));
    FileSystem::Move(CopyFile(), Path(CopyFile().string() + ".tmp"));
    EXPECT_EQ(Read(), "more hay");
    EXPECT_TRUE(FileSystem::FileExists(CopyFile())) << "the recovered copy is moved into place";
}

TEST_F(FileStorage, LeavesAnUnfinishedCopyWhereItIs) {
    ByteBuffer bytes = device_files::EncodeLocalCopy(CopyOf("hay"));
    // One missing byte makes the encoding incomplete. This sets the case apart from a whole
    // ".tmp", which a read takes up as the copy.
    bytes.pop_back();
    const Path temporary = root.Write("saves/copies/" + PLAYER + ".bin.tmp", Chars(bytes));
    WarningCapture log;
    EXPECT_EQ(Read(), "(absent)");
    EXPECT_THAT(log.warnings,
                ElementsAre(HasSubstr("An unfinished cloud save local copy was found and discarded")));
    // Discarded means only that the bytes are not used as an answer; the file itself stays on
    // disk.
    EXPECT_TRUE(FileSystem::FileExists(temporary));
}

TEST_F(FileStorage, NeverAnswersACopyWhoseBytesWereDamaged) {
    Write("hay");
    std::string bytes = FileSystem::ReadBytes(CopyFile());
    // Flipping a single bit leaves the length unchanged, so the damage shows only when the content
    // is checked.
    bytes.back() ^= 1;
    FileSystem::Write(CopyFile(), bytes);
    WarningCapture log;
    EXPECT_EQ(Read(), "(absent)");
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("does not match its own fingerprint")));
    // Reading does not repair or delete the damaged file; it stays byte for byte as it was.
    EXPECT_EQ(FileSystem::ReadBytes(CopyFile()), bytes);
}

TEST_F(FileStorage, NamesCopiesByPlayerKeyOrForNobody) {
    Write("nobody's", std::nullopt);
    EXPECT_EQ(Read(std::nullopt), "nobody's");
    EXPECT_TRUE(FileSystem::FileExists(Document() / "copies" / "signedout.bin"));
    std::string upper = PLAYER;
    upper[3] = 'F';
    // The task is not handed to the runner here: a key with an upper-case letter is refused by the
    // call itself.
    EXPECT_THROW(storage.ReadAsync(upper), ArgumentError);
    runner.Finish(storage.EmptyAsync(std::nullopt));
    EXPECT_EQ(Read(std::nullopt), "(absent)");
}

TEST_F(FileStorage, ReadsAMissingPointerAsAFirstLaunch) {
    EXPECT_EQ(runner.Finish(storage.ReadPointerAsync()), std::nullopt);
    const OwnerPointer pointer{PLAYER, true, false, CloudSaveOwnerChange::SignedIn, false};
    runner.Finish(storage.WritePointerAsync(pointer));
    EXPECT_EQ(runner.Finish(storage.ReadPointerAsync()), pointer);
    // A pointer found only under its temporary name is not recovered, unlike a local copy; the
    // read answers as if none had been written.
    FileSystem::Move(Document() / "owner.json", Document() / "owner.json.tmp");
    EXPECT_EQ(runner.Finish(storage.ReadPointerAsync()), std::nullopt);
}

TEST_F(FileStorage, FilesTheCopyOfAnEarlierLayoutAsItsPlayers) {
    const ByteBuffer legacy = device_files::EncodeLocalCopy(CopyOf("old hay"));
    root.Write("saves/localcopy.bin", Chars(legacy));
    // Reading the pointer is what triggers the move: the owner comes from the player key inside
    // the old file, owner.json is written, the copy is filed under that player and the old file
    // goes.
    const auto pointer = runner.Finish(storage.ReadPointerAsync());
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->owner, PLAYER);
    EXPECT_TRUE(FileSystem::FileExists(Document() / "owner.json"));
    EXPECT_FALSE(FileSystem::FileExists(Document() / "localcopy.bin"));
    EXPECT_EQ(Read(), "old hay");

    // The player's own copy now exists, so a second old file must not replace it. The file stays
    // where it is, and therefore each later pointer read warns once more.
    root.Write("saves/localcopy.bin", Chars(legacy));
    for (int launch = 0; launch < 2; ++launch) {
        WarningCapture log;
        runner.Finish(storage.ReadPointerAsync());
        EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("names a player whose copy already holds a save")));
    }
    EXPECT_TRUE(FileSystem::FileExists(Document() / "localcopy.bin"));
}

std::vector<CloudStoreVersion> Versions(std::string_view text) {
    return {{BytesOf(text), At("2026-01-02T10:00:00Z"), {}}};
}

TEST_F(FileStorage, KeepsSetsUnderNamesThatNoOtherWriterTakes) {
    EXPECT_EQ(runner.Finish(storage.ReadKeptAsync(PLAYER)), std::nullopt);
    EXPECT_EQ(runner.Finish(storage.AddKeptAsync(PLAYER, Versions("a"))), PLAYER + ".bin");
    // A leftover temporary file still occupies its number, while ".04" is not a valid set name and
    // is ignored. The highest number taken is 4, so the next set becomes 4 + 1 = 5.
    root.Write("saves/kept/" + PLAYER + ".4.bin.tmp", "cut off");
    root.Write("saves/kept/" + PLAYER + ".04.bin", "not a set name");
    EXPECT_EQ(runner.Finish(storage.AddKeptAsync(PLAYER, Versions("b"))), PLAYER + ".5.bin");

    WarningCapture log;
    const auto kept = runner.Finish(storage.ReadKeptAsync(PLAYER));
    ASSERT_TRUE(kept);
    EXPECT_THAT(kept->sets, ElementsAre(PLAYER + ".bin", PLAYER + ".5.bin"));
    ASSERT_EQ(kept->versions.size(), 2u);
    EXPECT_EQ(*kept->versions[1].bytes, *BytesOf("b"));
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("An unfinished write of cloud saves kept")));

    // An invalid set name is refused by the call itself. An empty list is accepted, and the names
    // from the earlier read then clear both sets.
    EXPECT_THROW(storage.ClearKeptAsync(PLAYER, {PLAYER + ".04.bin"}), ArgumentError);
    runner.Finish(storage.ClearKeptAsync(PLAYER, {}));
    runner.Finish(storage.ClearKeptAsync(PLAYER, kept->sets));
    EXPECT_EQ(runner.Finish(storage.ReadKeptAsync(PLAYER)), std::nullopt);
    EXPECT_THROW(storage.ReadKeptAsync(""), ArgumentError);
}

TEST_F(FileStorage, TakesUpAFinishedKeptSetFromItsTemporaryFile) {
    // The whole encoded set is present under the temporary name, so the read moves it into place
    // and keeps its number 2.
    root.Write("saves/kept/" + PLAYER + ".2.bin.tmp", Chars(device_files::EncodeKeptSet(Versions("c"))));
    const auto kept = runner.Finish(storage.ReadKeptAsync(PLAYER));
    ASSERT_TRUE(kept);
    EXPECT_THAT(kept->sets, ElementsAre(PLAYER + ".2.bin"));
    EXPECT_TRUE(FileSystem::FileExists(Document() / "kept" / (PLAYER + ".2.bin")));
}

TEST_F(FileStorage, PassesANameThatAnotherWriterTookMeanwhile) {
    const Path rival = Document() / "kept" / (PLAYER + ".bin.tmp");
    bool raced = false;
    // The hook runs while the set is being added and plants a rival file on the first candidate
    // name. The exchange makes it act once, so the add moves on to number 1 and finds it free.
    storage.SetKeptSetHooks(
        [&](const Path&) {
            if (!std::exchange(raced, true))
                FileSystem::Write(rival, "another writer");
        },
        {});
    EXPECT_EQ(runner.Finish(storage.AddKeptAsync(PLAYER, Versions("a"))), PLAYER + ".1.bin");
}

TEST_F(FileStorage, TurnsAFailedDeletionIntoACloudSaveFailure) {
    const std::string name = runner.Finish(storage.AddKeptAsync(PLAYER, Versions("a")));
    // Created after the set was added, so only the deletion meets the fault.
    const engine::FileFaults stuck([](engine::FileOperation operation, const Path&) {
        return operation == engine::FileOperation::Remove;
    });
    try {
        runner.Finish(storage.ClearKeptAsync(PLAYER, {name}));
        // Reached only when nothing was thrown. The try block is used because the message is
        // checked as well as the type.
        FAIL();
    } catch (const CloudSaveException& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("could not be deleted: "));
    }
}

} // namespace
} // namespace qeld::cloudsave
