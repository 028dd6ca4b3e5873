/*
 * Runs a table of cases through one loop, with a new game and a new data folder for each. A case's
 * function places files before the launch; the loop then keeps their bytes, resets the memory
 * peak, launches, looks for the notice, quits and compares the disk. The bytes must be read before
 * the launch and compared after the quit, because the game may write at any time between.
 */
#include "driver/game_driver.h"
#include "engine/base/files/file_system.h"
#include "saves/saver.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// Slots that a player could never make, found on the disk at the start: the game reaches the title with
// what keeps within a farm's limits, tells what stayed closed, and neither reads nor writes the rest.
namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::FileSystem;
using engine::Path;

constexpr std::string_view RECORD =
    R"({"version": 3, "openFilePositions": [{"key": "main", "value": {"x": 0, "y": 0}}]})";

// The process's peak of resident memory since the last reset, in bytes.
std::uint64_t PeakMemorySinceReset() {
    // The kernel gives this line in kB, such as "VmHWM:   2048 kB": the text after the six
    // characters of the label parses to 2048, and times 1024 that is 2097152 bytes.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Writing 5 here makes the kernel lower the peak to what is resident now, so one case's peak does
// not count against the next. The stream is a temporary, closed and so flushed at the end of the
// statement.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Case {
    std::string_view what;
    std::function<void(const TempFolder& data, const Path& outside)> place;
    std::string_view notice;
    // What must be on the disk, byte for byte, once the game has saved and quit.
    std::vector<std::string> untouched;
};

TEST(HostileSlots, TheStartReachesTheTitleWithWhatKeepsWithinAFarmsLimits) {
    const Case cases[] = {
        {"a code file of 10 MiB",
         [](const TempFolder& data, const Path&) {
             data.Write("Saves/Save0/save.json", RECORD);
             data.Write("Saves/Save0/main.py", std::string(10 << 20, 'x'));
             data.Write("Saves/Save0/small.py", "harvest()\n");
         },
         "The code file main.py is too large to open",
         {"Saves/Save0/main.py"}},
        {"a new farm whose main.py is one line of ten million characters",
         [](const TempFolder& data, const Path&) {
             data.Write("Saves/Save0/main.py", "x = 1" + std::string(10'000'000, ' ') + "\n");
         },
         "The code file main.py is too large to open",
         {"Saves/Save0/main.py"}},
        {"5,000 code files",
         [](const TempFolder& data, const Path&) {
             data.Write("Saves/Save0/save.json", RECORD);
             // Starting at 10000 keeps the numbers five digits long, so order by name is order by
             // number: f10999.py is the thousandth file and f14999.py the last.
             for (int file = 0; file < 5000; ++file)
                 data.Write("Saves/Save0/f" + std::to_string(10000 + file) + ".py", "x=1\n");
         },
         "The code file f10999.py and the ones after it stay closed",
         {"Saves/Save0/f14999.py"}},
        {"a record of 2 MiB",
         [](const TempFolder& data, const Path&) {
             // The padding is blanks inside an empty array, so the record stays valid JSON and its
             // size is what stands out.
             data.Write("Saves/Save0/save.json",
                        R"({"version": 3, "items": [)" + std::string(2 << 20, ' ') + "]}");
         },
         "could not be opened",
         {"Saves/Save0/save.json"}},
        {"a slot that is a link to a folder elsewhere",
         [](const TempFolder& data, const Path& outside) {
             FileSystem::CreateFolders(data.path / "Saves");
             FileSystem::Write(outside / "save.json", RECORD);
             FileSystem::Write(outside / "main.py", "outside");
             std::filesystem::create_directory_symlink(outside, data.path / "Saves" / "Save0");
         },
         "could not be opened",
         {}},
    };

    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        GameDriver game(*DeviceProfile::Named("phone"));
        const TempFolder outside;
        each.place(game.data, outside.path);
        std::map<std::string, std::string> before;
        for (const std::string& file : each.untouched)
            before[file] = FileSystem::ReadBytes(game.data.path / file);
        const auto outsideBefore = FileSystem::ListFiles(outside.path);

        ResetPeakMemory();
        game.Launch();
        EXPECT_TRUE(game.ShowsText(each.notice));
        EXPECT_LT(PeakMemorySinceReset(), 1ull << 30);
        EXPECT_EQ(game.Scene().GetInChildren<Workspace>()->GetOpenWindow("main"), nullptr);
        game.Quit();

        // Compared inside EXPECT_TRUE, so that a failure names the file and does not print
        // megabytes of it.
        for (const auto& [file, bytes] : before)
            EXPECT_TRUE(FileSystem::ReadBytes(game.data.path / file) == bytes) << file;
        // The listing tells of files added or removed outside; the text of main.py is compared on
        // its own.
        EXPECT_EQ(FileSystem::ListFiles(outside.path), outsideBefore);
        if (!outsideBefore.empty())
            EXPECT_EQ(FileSystem::ReadBytes(outside.path / "main.py"), "outside");
    }
}

} // namespace
} // namespace qeld
