/*
 * Checks the in-memory storage that other tests use in place of the device, including its switches
 * for failing and holding operations. Tests set a switch or fill a public field, run a call
 * through the task runner, then inspect counters and stored state directly.
 */
#include "cloudsave/device/memory_storage.h"
#include "cloudsave_fixtures.h"
#include "engine/base/files/file_system.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;

// The hash is free text and no payload is set; this storage accepts both.
LocalCopy CopyOf(std::string hash, std::optional<std::string> synced = {}) {
    LocalCopy copy;
    copy.payloadHash = std::move(hash);
    copy.syncedHash = std::move(synced);
    return copy;
}

TEST(MemoryStorage, FailsTheNextOperationOfAKindOnce) {
    TaskRunner runner;
    InMemoryCloudSaveLocalCopyStorage storage;
    storage.failNextWrite = true;
    EXPECT_THROW(runner.Finish(storage.WriteAsync("p", CopyOf("a"))), engine::IoError);
    runner.Finish(storage.WriteAsync("p", CopyOf("b")));
    storage.failNextRead = true;
    EXPECT_THROW(runner.Finish(storage.ReadAsync("p")), engine::IoError);
    EXPECT_EQ(runner.Finish(storage.ReadAsync("p"))->payloadHash, "b");
    // The failed read is counted too, while the failed write leaves no hash in the list.
    EXPECT_EQ(storage.readCount, 2);
    EXPECT_THAT(storage.writtenHashes, ElementsAre("b"));
    EXPECT_TRUE(storage.CopyOf("p")->payload) << "a copy without a payload is stored with an empty one";
}

TEST(MemoryStorage, HoldsWritesAtItsGate) {
    TaskRunner runner;
    InMemoryCloudSaveLocalCopyStorage storage;
    storage.HoldWrites();
    const engine::Task<> write = storage.WriteAsync(std::nullopt, CopyOf("a"));
    // The runner advances, yet the held write must not become visible before its release.
    runner.Step(3);
    EXPECT_FALSE(storage.CopyOf(std::nullopt));
    storage.ReleaseWrites();
    runner.Finish(write);
    EXPECT_EQ(storage.Stored()->payloadHash, "a");
}

TEST(MemoryStorage, FilesTheLegacyCopyAtThePointerRead) {
    TaskRunner runner;
    InMemoryCloudSaveLocalCopyStorage storage;
    LocalCopy legacy = CopyOf("old", "old");
    legacy.playerKey = "p";
    storage.legacy = legacy;
    EXPECT_EQ(runner.Finish(storage.ReadPointerAsync())->owner, "p");
    EXPECT_TRUE(storage.CopyOf("p")->agreedUnderThePlainName);
    EXPECT_FALSE(storage.legacy);
    // Filing the legacy copy settles the owner without being counted as a pointer write.
    EXPECT_EQ(storage.pointerWriteCount, 0);
}

TEST(MemoryStorage, KeepsSetsUnderOneRunningCounter) {
    TaskRunner runner;
    InMemoryCloudSaveLocalCopyStorage storage;
    const std::vector<CloudStoreVersion> versions = {{BytesOf("v"), {}, std::make_shared<int>(1)}};
    EXPECT_EQ(runner.Finish(storage.AddKeptAsync("p", versions)), "1");
    // Uses up number 2, so the next set gets 3 even though it belongs to another player.
    storage.KeepUnreadable("p");
    EXPECT_EQ(runner.Finish(storage.AddKeptAsync("q", versions)), "3");
    const auto kept = runner.Finish(storage.ReadKeptAsync("p"));
    ASSERT_TRUE(kept);
    EXPECT_THAT(kept->sets, ElementsAre("1"));
    EXPECT_FALSE(kept->versions[0].handle);
    // Names the unreadable set and one that does not exist: the first survives, the second is
    // ignored, and only set 1 goes.
    runner.Finish(storage.ClearKeptAsync("p", {"1", "2", "unknown"}));
    EXPECT_TRUE(storage.HoldsUnreadableKept("p"));
    EXPECT_FALSE(runner.Finish(storage.ReadKeptAsync("p")));
    storage.keptWritesToFail = 1;
    EXPECT_THROW(runner.Finish(storage.AddKeptAsync("p", versions)), engine::IoError);
    // Set 3 of this player was stored above and not cleared, but the clone starts without it.
    EXPECT_FALSE(storage.CloneTheDevice()->kept.contains("q"));
}

} // namespace
} // namespace qeld::cloudsave
