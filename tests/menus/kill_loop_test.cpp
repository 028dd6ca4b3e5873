// The game killed at random moments while it plays and saves, again and again, as a phone's system ends
// apps without asking. Every start after a kill must find the whole slot: no file lost, no staging file
// left once the slot is open, and no code older than the last save that reported success.
//
// QELD_KILL_LOOPS sets the number of kills; CI runs a few.

#include "driver/game_test.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "menus/autosave.h"
#include "saves/files/backups.h"
#include "saves/files/open_slot.h"
#include "saves/saver.h"
#include "workspace/workspace.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

constexpr int CI_KILLS = 6;
constexpr int SAVE_EVERY_FRAMES = 3;
constexpr int AUTOSAVE_EVERY_FRAMES = 40;
constexpr int FRAMES_AHEAD_OF_THE_WRITER = 60;
constexpr std::string_view KEPT_CODE = "kept";
// Far beyond a start and a save even on a processor shared with other work: past it the loop fails.
constexpr auto PATIENCE_FOR_A_SAVE = std::chrono::minutes(3);

int Kills() {
    const char* wanted = std::getenv("QELD_KILL_LOOPS");
    return wanted ? std::max(1, std::atoi(wanted)) : CI_KILLS;
}

std::vector<std::string> StagingLeft() {
    std::vector<std::string> left;
    for (const Path& folder : {GetPathOfSaveDirectory("Save0"), BackupRoot()}) {
        if (!FileSystem::FolderExists(folder))
            continue;
        for (const auto& list : {FileSystem::ListFiles(folder), FileSystem::ListFolders(folder)}) {
            for (const Path& path : list) {
                if (FileSystem::IsTemporaryFile(path))
                    left.push_back(path.string());
            }
        }
    }
    return left;
}

constexpr const char* FOLDER_VARIABLE = "QELD_KILL_LOOP_FOLDER";
constexpr const char* START_VARIABLE = "QELD_KILL_LOOP_START";

Path ConfirmedFile(const Path& folder) {
    return folder / "confirmed";
}

int Confirmed(const Path& folder) {
    const Path file = ConfirmedFile(folder);
    return FileSystem::FileExists(file) ? std::stoi(FileSystem::ReadText(file)) : -1;
}

// The game, in a process of its own that the loop below starts and kills. Its code counts up, and a
// save whose writer reports success writes down the count that it saved; the kill often lands while the
// writer is at work on a later one.
class KillLoopGame : public DrivenTest<GameDriver> {
protected:
    KillLoopGame() : DrivenTest(engine::DeviceProfile::Tablet()) {}

    [[noreturn]] void PlayUntilKilled(const Path& shared, int start) {
        // The game's data folder becomes the loop's, which outlives every game.
        FileSystem::Remove(data.path);
        std::filesystem::create_directory_symlink(shared / "data", data.path);
        LaunchAndPlay();
        Workspace& windows = *Scene().GetInChildren<Workspace>();
        if (!windows.IsWindowOpen("util", true))
            windows.OpenCodeWindow("util", engine::ToUtf16(KEPT_CODE), {});
        CodeWindow& main = *windows.GetOpenWindow("main")->Content<CodeWindow>();
        Saver& saver = *Saver::Inst();
        // The count of the newest save handed to the writer, until the writer has told how it went.
        std::optional<int> handed;
        const auto failed = saver.saveFailed.Subscribe([&](std::string_view, bool) { handed.reset(); });
        int framesAhead = 0;
        for (int frame = 1;; ++frame) {
            main.ApplyExternalCode(engine::ToUtf16(fmt::format("# {}", start + frame)));
            Step();
            // The half minute between autosaves passes here in a moment of the processor, and a writer that
            // shares it with the frames would fall ever further behind and never be idle to tell of a save.
            // So the game runs ahead of it by a second of play at most, as a phone's would.
            framesAhead = saver.IsWriting() ? framesAhead + 1 : 0;
            if (framesAhead == 0 || framesAhead > FRAMES_AHEAD_OF_THE_WRITER) {
                framesAhead = 0;
                // Also the saves that the writer finished after the look above. A failure told since the
                // hand-over has forgotten the save already.
                if (saver.WaitForWrites() && handed)
                    FileSystem::WriteAtomically(ConfirmedFile(shared), std::to_string(*handed));
                handed.reset();
            }
            // One after another, so that the writer falls idle to tell of them: a kill mostly finds it busy.
            if (frame % SAVE_EVERY_FRAMES == 0 && !saver.IsWriting() && saver.Save())
                handed = start + frame;
            if (frame % AUTOSAVE_EVERY_FRAMES == 0)
                Wait(Autosave::PERIOD_SECONDS);
        }
    }
};

TEST_F(KillLoopGame, DISABLED_PlaysUntilKilled) {
    const char* shared = std::getenv(FOLDER_VARIABLE);
    const char* start = std::getenv(START_VARIABLE);
    ASSERT_TRUE(shared && start);
    PlayUntilKilled(shared, std::atoi(start));
}

pid_t StartGame(const Path& shared, int start) {
    const pid_t child = fork();
    if (child != 0)
        return child;
    setenv(FOLDER_VARIABLE, shared.c_str(), true);
    setenv(START_VARIABLE, std::to_string(start).c_str(), true);
    // A killed game removes none of its temporary folders: they lie in the loop's, which goes at its end.
    const Path temporary = shared / "tmp";
    std::filesystem::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), true);
    // A sharded parent would hand the game its shard, in which the one test that the game runs may not lie.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    const std::string log = (shared / "game.log").string();
    freopen(log.c_str(), "a", stdout);
    freopen(log.c_str(), "a", stderr);
    execl("/proc/self/exe", "menus_test", "--gtest_also_run_disabled_tests",
          "--gtest_filter=KillLoopGame.DISABLED_PlaysUntilKilled", nullptr);
    _exit(127);
}

// What the next start finds. Answers the count of the code that it found.
int CheckTheSlot(const Path& shared) {
    const OpenSlot slot("Save0");
    EXPECT_THAT(StagingLeft(), testing::IsEmpty());
    EXPECT_TRUE(slot.record);
    EXPECT_EQ(slot.code.at("util"), KEPT_CODE);
    const std::string& main = slot.code.at("main");
    EXPECT_TRUE(main.starts_with("# ")) << main;
    const int saved = std::stoi(main.substr(2));
    EXPECT_GE(saved, Confirmed(shared));
    // A kill before the first backup leaves none.
    const std::vector<Path> backups =
        FileSystem::FolderExists(BackupRoot()) ? FileSystem::ListFolders(BackupRoot()) : std::vector<Path>();
    for (const Path& backup : backups) {
        EXPECT_TRUE(SaveGame::Parse(FileSystem::ReadText(backup / SAVE_FILE))) << backup.string();
        EXPECT_EQ(CodeIn(backup).at("util"), KEPT_CODE) << backup.string();
    }
    return saved;
}

TEST(KillLoop, NoKillLosesAFileOrLeavesStagingOrOlderCode) {
    const TempFolder shared;
    FileSystem::CreateFolders(shared.path / "data");
    FileSystem::SetDataFolder(shared.path / "data");
    std::mt19937 random(std::random_device{}());
    int start = 0;
    for (int round = 0; round < Kills() && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(fmt::format("kill {}", round));
        const int confirmedBefore = Confirmed(shared.path);
        const pid_t game = StartGame(shared.path, start);
        // A kill comes once the game has saved in this life, at a random moment of its saving.
        const auto givenUp = std::chrono::steady_clock::now() + PATIENCE_FOR_A_SAVE;
        const auto saved = [&] { return Confirmed(shared.path) != confirmedBefore; };
        int status = 0;
        while (!saved() && waitpid(game, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < givenUp)
            usleep(1000);
        const bool confirmed = saved();
        if (confirmed)
            usleep(std::uniform_int_distribution(0, 300'000)(random));
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << FileSystem::ReadText(shared.path / "game.log");
        ASSERT_TRUE(confirmed) << "The game told of no save in " << PATIENCE_FOR_A_SAVE.count()
                               << " minutes.";
        // Each life counts from far above the last, so that older code can never pass for newer.
        start = CheckTheSlot(shared.path) + 100'000;
    }
    FileSystem::SetDataFolder({});
}

} // namespace
} // namespace qeld
