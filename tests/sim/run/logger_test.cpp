/*
 * Checks what the logger keeps in memory, what it writes to output.txt, and how often a script's
 * warning is reported. The output in memory is limited in entries and in their length, while the
 * file gets everything since the last Clear. The warning test runs a whole script and counts
 * through a subscription.
 */
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "running_script.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

TEST(Logger, KeepsTheLatestEntriesShortAndWritesThemAllWhole) {
    const TempFolder folder;
    Logger logger(folder.path);
    logger.Log(u"of an earlier run");
    logger.Clear();

    logger.Log(u"<color=#fff><b><noparse>dropped</noparse></color> \xD800");
    for (int i = 0; i < 98; ++i)
        logger.Log(u"");
    logger.Log(std::u16string(1500, u'x'));

    // The first entry, 98 empty ones and the long one make 100. 98 newlines join 99 entries, so
    // the first has dropped out, and the last is cut from 1500 to 1000 characters.
    EXPECT_EQ(logger.GetOutputString(), std::u16string(98, u'\n') + std::u16string(1000, u'x'));
    EXPECT_EQ(engine::FileSystem::ReadBytes(folder.path / "output.txt"),
              "<b>dropped \uFFFD" + std::string(99, '\n') + std::string(1500, 'x') + '\n');
}

TEST(Logger, GivesUpOnAFileThatFails) {
    const TempFolder folder;
    const LogCapture log;
    Logger logger(folder.path);
    {
        const engine::FileFaults faults([](auto, auto&) { return true; });
        logger.Log(u"first");
    }
    // The faults are over by now, yet no file appears: one failure ends the writing for good,
    // while memory keeps both entries.
    logger.Log(u"second");
    EXPECT_EQ(logger.GetOutputString(), u"first\nsecond");
    EXPECT_FALSE(engine::FileSystem::FileExists(folder.path / "output.txt"));
}

TEST(Logger, WarnsOnceForEachPlaceWhicheverDroneGetsThere) {
    const OptionStore options;
    const auto countWarnings = [] {
        RunningScript script(R"(
def work():
    use_item(Items.Weird_Substance)
    use_item(Items.Weird_Substance)
for i in range(3):
    wait_for(spawn_drone(work)))");
        int warnings = 0;
        const auto subscription = script.logger.Subscribe({.OnWarning = [&] { ++warnings; }});
        EXPECT_EQ(script.Finish(), "");
        return warnings;
    };
    // Three drones reach two calls each: six uses, but two places.
    EXPECT_EQ(countWarnings(), 2);
    OptionHolder::SetOptionForTheRun("print warnings", std::string("disabled"));
    EXPECT_EQ(countWarnings(), 0);
}

} // namespace
} // namespace qeld
