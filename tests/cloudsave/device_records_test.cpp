/*
 * Covers the small parts behind device storage: the upload history, the document lock, the read
 * gate, the manual clock and the install id. Waiting tasks are advanced step by step on a
 * TaskRunner, so a test can see who is still blocked between two steps. The install id tests use a
 * temporary folder as the app's storage.
 */
#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/device/device_records.h"
#include "cloudsave_fixtures.h"
#include "support/temp_folder.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A new entry pushes out the oldest once four are held. A known one moves to the end, so B gives
// A, C, D, B without a duplicate, and no value leaves the history as it was.
TEST(LocalCopy, RemembersTheLastFourUploads) {
    const std::vector<std::string> history = {"A", "B", "C", "D"};
    EXPECT_THAT(LocalCopy::Remember(history, "E"), ElementsAre("B", "C", "D", "E"));
    EXPECT_THAT(LocalCopy::Remember(history, "B"), ElementsAre("A", "C", "D", "B"));
    EXPECT_EQ(LocalCopy::Remember(history, std::nullopt), history);
    EXPECT_THROW(KeptVersions::RequirePlayerKey(""), ArgumentError);
}

TEST(DocumentLock, HandsItselfOnInTheOrderAsked) {
    TaskRunner runner;
    CloudSaveDocumentLock lock;
    // Taken first, so that the three tasks below have to queue.
    runner.Finish(lock.AcquireAsync());
    std::vector<int> order;
    const auto take = [&](int who) {
        // The inner coroutine captures nothing and gets its data as parameters, because captures
        // would not be kept in its frame. The references stay valid since lock and order are
        // declared before the tasks.
        return [](CloudSaveDocumentLock& lock, std::vector<int>& order, int who) -> engine::Task<> {
            co_await lock.AcquireAsync();
            order.push_back(who);
        }(lock, order, who);
    };
    const engine::Task<> first = take(1), second = take(2), third = take(3);
    runner.Step(3);
    EXPECT_TRUE(order.empty());
    // Each release lets exactly one waiter in, and the lock stays held while it changes hands.
    // None of the waiters releases it; the loop does.
    for (int released = 1; released <= 3; ++released) {
        lock.Release();
        runner.Step();
        EXPECT_EQ(order.size(), std::size_t(released));
        EXPECT_TRUE(lock.IsHeld());
    }
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    lock.Release();
    EXPECT_FALSE(lock.IsHeld());
    // Releasing a free lock changes nothing.
    lock.Release();
    EXPECT_FALSE(lock.IsHeld());
}

TEST(ReadGate, LetsEveryWaiterThroughOnceOpen) {
    TaskRunner runner;
    CloudSaveReadGate gate;
    const engine::Task<> early = gate.WaitAsync();
    runner.Step(2);
    EXPECT_TRUE(early.IsRunning());
    int opened = 0;
    // Opening frees the task that already waits after one step, and a later WaitAsync is finished
    // as soon as it returns.
    gate.Open([&] { ++opened; });
    runner.Step();
    EXPECT_FALSE(early.IsRunning());
    EXPECT_FALSE(gate.WaitAsync().IsRunning());
    EXPECT_EQ(opened, 1);
}

TEST(ManualClock, StartsOnNewYearsDayOf2026) {
    ManualCloudSaveClock clock;
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-01-01T00:00:00.0000000Z");
    clock.Advance(90 * 60);
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-01-01T01:30:00.0000000Z");
}

TEST(InstallIdentity, ReadsOrCreatesOneIdForTheInstall) {
    TaskRunner runner;
    TempFolder root;
    // "n/a" is taken as no device name, so DeviceName gives an empty string.
    const auto named = [] { return std::string("n/a"); };
    FileCloudSaveInstallIdentity first(root.path, named);
    runner.Finish(first.ReadAsync());
    const std::string id = first.Id();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(first.DeviceName(), "");
    // The stored file starts with a UTF-8 byte order mark, followed by the 32 characters of the
    // id.
    EXPECT_EQ(engine::FileSystem::ReadBytes(root.path / "installid"), "\xEF\xBB\xBF" + id);

    FileCloudSaveInstallIdentity again(root.path, [] { return std::string("Küchentisch"); });
    EXPECT_EQ(again.Id(), id) << "read before ReadAsync, on the calling thread";
    runner.Finish(again.ReadAsync());
    EXPECT_EQ(again.Id(), id);
    EXPECT_EQ(again.DeviceName(), "Küchentisch");

    // White space around a stored id is trimmed, and a file with nothing else in it counts as
    // absent, so a new id is made.
    root.Write("installid", "  abc\n");
    EXPECT_EQ(FileCloudSaveInstallIdentity(root.path, {}).Id(), "abc");
    root.Write("installid", " \n ");
    EXPECT_NE(FileCloudSaveInstallIdentity(root.path, {}).Id(), "");
}

TEST(InstallIdentity, AnUnwritableStorageGivesAnIdForThisRunWithAWarning) {
    TempFolder root;
    WarningCapture log;
    // Makes file operations fail for as long as this object lives. With nothing stored, the two
    // identities can't agree on an id, and each logs its own warning.
    const engine::FileFaults broken([](engine::FileOperation, const engine::Path&) { return true; });
    const std::string first = FileCloudSaveInstallIdentity(root.path, {}).Id();
    const std::string second = FileCloudSaveInstallIdentity(root.path, {}).Id();
    EXPECT_NE(first, second);
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_THAT(log.warnings[0], HasSubstr("[Ivro.Mobile] The cloud save install id could not be stored"));
}

} // namespace
} // namespace qeld::cloudsave
