/*
 * Plays a random sequence of actions on two game drivers that share one service folder, then
 * compares their save folders. Each step draws a device and, if that device already runs, one of
 * eight actions. Every draw comes from one seeded generator and is written to a trace, which a
 * failure prints along with the seed. The settling rounds must come before the comparison, since
 * the random steps may leave the cloud offline, on the other account or with one device behind.
 */
#include "cloud/conflict_screen.h"
#include "cloud/two_devices.h"
#include "engine/base/files/file_system.h"
#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"
#include "saves/files/save_folders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>

// Two devices played at random over one cloud, the way a player with a phone and a tablet and a poor
// connection plays: saves, syncs from the cloud page, trips to the background, kills, conflicts chosen
// either way, the cloud going offline, slow or keeping both versions, and another account signing in.
// However the run went, once both devices have synced online on the first account, their folders match.
//
// QELD_CLOUD_RUN_STEPS=n plays n steps (CI plays a few), QELD_CLOUD_RUN_SEED=n replays one seed.
// The run takes no screenshot: under the thread checker, the software renderer's own threads that a read
// of the frame wakes are not ours to check.
namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

constexpr int STEPS_IN_CI = 6;
constexpr std::uint64_t SEED_IN_CI = 1;

// An unset variable and an empty one both give the fallback.
std::uint64_t Setting(const char* variable, std::uint64_t fallback) {
    const char* text = std::getenv(variable);
    return text && *text ? static_cast<std::uint64_t>(engine::ParseInteger(text).value()) : fallback;
}

class SeededRun {
public:
    explicit SeededRun(std::uint64_t seed) : random(seed) {}

    // A step on a device that isn't running is spent on booting it and draws no action. Changing
    // devices stops the run, so phone, phone, tablet, phone gives a boot, an action and two more
    // boots.
    void Step(int step) {
        const bool onPhone = Chance(2);
        GameDriver& device = Take(onPhone);
        Note(fmt::format("step {} on the {}:", step, onPhone ? "phone" : "tablet"));
        if (!running) {
            Note("boot");
            Boot(device);
            return;
        }
        DismissNotices(device);
        switch (Chance(8)) {
        case 0:
            Note("play and save");
            AtTheTitle(device);
            PlayAndSave(device, fmt::format("step{}.py", step));
            break;
        case 1:
            Note("sync now");
            SyncNow(device);
            break;
        case 2:
            Note("background");
            Background(device);
            break;
        case 3:
            Note("kill");
            device.Kill();
            running = false;
            break;
        case 4:
            Note("quit");
            device.Quit();
            running = false;
            break;
        case 5:
            Note("save twice");
            SaveTwice(device, step);
            break;
        case 6: Note("cloud " + CloudTurns()); break;
        default: Note("account " + AccountTurns()); break;
        }
    }

    // Both devices online on the first account, in turn until each has synced after the other.
    void Settle() {
        // Empty settings undo whatever the cloud and account turns left in the service's file.
        devices.Settings("");
        // The order is phone, tablet, phone, tablet. The phone's second run can fetch what the
        // tablet sent in its first, and the tablet's second run what the phone sent last.
        for (int round = 0; round < 2; ++round) {
            for (const bool onPhone : {true, false}) {
                GameDriver& device = Take(onPhone);
                // Only the first pass can find a run still going, and only when the last step was
                // on the phone.
                if (running)
                    device.Quit();
                Boot(device);
                RealWait(device, 3);
                device.Quit();
                running = false;
            }
        }
    }

    // Keys are slot and file, such as "Save0/step3.py", and values the raw bytes, so a missing
    // file and a differing one both break equality.
    std::map<std::string, std::string> Folder(GameDriver& device) const {
        std::map<std::string, std::string> files;
        const Path saves = device.data.path / "Saves";
        for (const Path& slot : FileSystem::ListFolders(saves))
            for (const std::string& file : FilesOf(slot))
                files[slot.filename().string() + "/" + file] = FileSystem::ReadBytes(slot / file);
        return files;
    }

    std::string LogEnd() {
        const std::string text = log.Text();
        // The smaller of the two sizes keeps the start from going below zero: a log of 2000
        // characters is returned whole, from 0.
        return text.substr(text.size() - std::min<size_t>(text.size(), 6000));
    }

    TwoDevices devices;
    std::string trace;

private:
    // One device runs at a time: taking the other ends this one's run, as a kill would.
    GameDriver& Take(bool phone) {
        // The flag has to follow the devices, because taking one drops the other's runtime. A flag
        // left true would send an action to a device that has not booted.
        if (phone != onThePhone)
            running = false;
        onThePhone = phone;
        return phone ? devices.Phone() : devices.Tablet();
    }

    // Gives 0 to ways - 1, so ways must be at least 1. The standard leaves the distribution's
    // algorithm open, so a seed may play differently with another standard library.
    int Chance(int ways) { return std::uniform_int_distribution<int>(0, ways - 1)(random); }
    void Note(std::string_view line) { trace.append(line).push_back('\n'); }

    // Counts over the whole log, which only grows, so a caller compares the count before and after
    // its own press.
    int SyncsFromTheView() {
        const std::string text = log.Text();
        int syncs = 0;
        for (size_t at = text.find(SYNC_NOW_ANSWERED); at != text.npos;
             at = text.find(SYNC_NOW_ANSWERED, at + 1))
            ++syncs;
        return syncs;
    }

    // Boots and answers the conflict screen, when it shows, with a version chosen at random.
    void Boot(GameDriver& device) {
        device.Boot();
        // The condition acts as well as tests: each frame it first answers a conflict screen, then
        // looks at the scene. The wait calls it once more after it has held, so it must bear
        // repeating.
        RealWaitUntil(device, [&] {
            ChooseIfAsked(device);
            return device.Scene().name == "MainScene";
        });
        device.Step(2);
        running = true;
    }

    void ChooseIfAsked(GameDriver& device) {
        ConflictScreen* screen = device.runtime->world.Root().GetInChildren<ConflictScreen>();
        // Nothing is drawn until the screen can be answered. The number of frames waited depends
        // on real time, and a draw in each of them would make a seed impossible to replay.
        if (!screen || screen->Cards().empty() || !device.FindReachable("Keep version 1"))
            return;
        const size_t chosen = static_cast<size_t>(Chance(static_cast<int>(screen->Cards().size())));
        Note(fmt::format("  kept version {} of {}", chosen + 1, screen->Cards().size()));
        // The labels count from 1 and the cards from 0: card 1 is kept with "Keep version 2".
        const std::string keep = fmt::format("Keep version {}", chosen + 1);
        device.Tap(*screen->Cards()[chosen]);
        device.Tap(keep);
        device.Wait(1);
        // A button with the same label that is still reachable after a second is taken for the
        // confirmation.
        if (engine::Object* confirm = device.FindReachable(keep))
            device.Tap(*confirm);
    }

    // The notices that a sync owes the player, such as another account's, each closed as it shows.
    void DismissNotices(GameDriver& device) {
        // The bound ends the loop even if an Ok button stays reachable.
        for (int notice = 0; notice < 4; ++notice) {
            engine::Object* ok = device.FindReachable("Ok");
            if (!ok)
                return;
            Note("  closed a notice");
            device.Tap(*ok);
            device.Wait(1);
        }
    }

    void AtTheTitle(GameDriver& device) {
        DismissNotices(device);
        if (device.FindReachable("Play"))
            return;
        device.Tap("Menu");
        device.WaitUntil([&] { return device.FindReachable("Play") != nullptr; });
    }

    void SyncNow(GameDriver& device) {
        AtTheTitle(device);
        device.Tap("Cloud");
        RealWaitUntil(device, [&] { return device.FindReachable("Sync now") != nullptr; }, 5);
        // Taken before the press, because the log may already hold answers to earlier syncs.
        const int before = SyncsFromTheView();
        device.Tap("Sync now");
        RealWaitUntil(device, [&] {
            ChooseIfAsked(device);
            return SyncsFromTheView() > before;
        });
        device.Tap("Back");
        RealWaitUntil(
            device,
            [&] {
                // A notice may show only after leaving the page, so notices are closed during the
                // wait as well.
                DismissNotices(device);
                return device.FindReachable("Play") != nullptr;
            },
            5);
    }

    void Background(GameDriver& device) {
        device.GoToBackground();
        RealWait(device, 1);
        device.ComeBack();
        RealWait(device, 1);
    }

    void SaveTwice(GameDriver& device, int step) {
        AtTheTitle(device);
        device.Tap("Play");
        device.Wait(1);
        // The step number makes the content new each time: step 7 writes "# 7".
        FileSystem::Write(device.data.path / "Saves" / "Save0" / "twice.py", fmt::format("# {}\n", step));
        // Both saves are raised with no frame stepped between them.
        Saved.Raise();
        Saved.Raise();
        RealWait(device, 2);
    }

    std::string CloudTurns() {
        static constexpr const char* SETTINGS[] = {"", "offline = yes\n", "slow = 0.5\n",
                                                   "conflicting = yes\n"};
        // Replaces the cloud's line but keeps the account's, as the file is written whole from
        // both.
        cloud = SETTINGS[Chance(4)];
        devices.Settings(cloud + account);
        return cloud.empty() ? "plain" : std::string(engine::Trim(cloud));
    }

    std::string AccountTurns() {
        account = account.empty() ? "account = second Second Player\n" : "";
        devices.Settings(cloud + account);
        return account.empty() ? "first" : "second";
    }

    // Must match the game's log line. If that wording changes, SyncNow waits its full 30 seconds
    // and fails.
    static constexpr std::string_view SYNC_NOW_ANSWERED = "Sync now from the cloud save view answered";

    LogText log;
    std::mt19937_64 random;
    bool onThePhone = true;
    bool running = false;
    std::string cloud;
    std::string account;
};

TEST(CloudGameThreads, ASeededRunOfTwoDevicesEndsWithEqualFolders) {
    const std::uint64_t seed = Setting("QELD_CLOUD_RUN_SEED", SEED_IN_CI);
    const int steps = static_cast<int>(Setting("QELD_CLOUD_RUN_STEPS", STEPS_IN_CI));
    SeededRun run(seed);
    // A failed wait returns only from its own helper, so the loop has to ask whether a fatal
    // failure was recorded.
    for (int step = 0; step < steps && !testing::Test::HasFatalFailure(); ++step) {
        try {
            run.Step(step);
        } catch (...) {
            // The trace and the log are reported before rethrowing, since the run that holds them
            // is destroyed as the exception leaves the test.
            ADD_FAILURE() << run.trace << "\nThe log's end:\n" << run.LogEnd();
            throw;
        }
    }
    run.Settle();
    // Both drivers exist by now even with zero steps, because settling takes each device.
    const std::int64_t frames =
        run.devices.phoneDriver->framesStepped + run.devices.tabletDriver->framesStepped;
    SCOPED_TRACE(fmt::format("seed {}, {} steps, {} frames; replay with QELD_CLOUD_RUN_SEED={}\n{}", seed,
                             steps, frames, seed, run.trace));
    testing::Test::RecordProperty("frames", std::to_string(frames));
    // Counts words in the trace, so "save twice" adds one save, and the boots made while settling,
    // which write no note, are left out.
    const auto count = [&](std::string_view what) {
        int found = 0;
        for (size_t at = run.trace.find(what); at != std::string::npos; at = run.trace.find(what, at + 1))
            ++found;
        return found;
    };
    fmt::print("Seed {}, {} steps, {} frames: {} boots, {} saves, {} syncs from the page, {} trips to the "
               "background, {} kills, {} conflicts chosen, {} account changes, {} notices closed.\n",
               seed, steps, frames, count("boot"), count("save"), count("sync now"), count("background"),
               count("kill"), count("kept version"), count("account "), count("closed a notice"));
    const std::map<std::string, std::string> phone = run.Folder(run.devices.Phone());
    // Two empty folders would be equal too, so the run must have left something to compare.
    EXPECT_FALSE(phone.empty());
    EXPECT_EQ(phone, run.Folder(run.devices.Tablet()));
}

} // namespace
} // namespace qeld
